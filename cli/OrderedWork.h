#pragma once
// Work spread over threads whose results are taken in order: Make(I) runs
// for I = 0 .. Count - 1 on the worker threads, Take(I, Result) on the
// calling thread, strictly in the order of I. At most Window results are
// made ahead of the one being taken, so memory does not grow with Count.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Threads: worker threads (0 or 1: everything on the calling thread).
// Window: at least 1. The first exception raised by Make or Take stops the
// work; it passes to the caller after every worker has ended.
template <typename TResult, typename TMake, typename TTake>
void RunInOrder(std::size_t Count, unsigned Threads, std::size_t Window, TMake&& Make, TTake&& Take) {
  if (Threads <= 1 || Count <= 1) {
    for (std::size_t I = 0; I < Count; ++I) {
      TResult Result = Make(I);
      Take(I, Result);
    }
    return;
  }
  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<std::optional<TResult>> Slots(Window);
  std::size_t Next = 0;   // the next index a worker takes up
  std::size_t Taken = 0;  // results handed to Take so far
  bool Stopped = false;
  std::exception_ptr Failure;

  const auto Stop = [&](std::exception_ptr Error) {
    const std::lock_guard Guard(Lock);
    if (!Failure) Failure = Error;
    Stopped = true;
    Changed.notify_all();
  };
  const auto Work = [&] {
    for (;;) {
      std::size_t I = 0;
      {
        std::unique_lock Guard(Lock);
        Changed.wait(Guard, [&] { return Stopped || Next >= Count || Next < Taken + Window; });
        if (Stopped || Next >= Count) return;
        I = Next++;
      }
      try {
        TResult Result = Make(I);
        const std::lock_guard Guard(Lock);
        Slots[I % Window].emplace(std::move(Result));
        Changed.notify_all();
      } catch (...) {
        Stop(std::current_exception());
        return;
      }
    }
  };

  std::vector<std::jthread> Workers;
  Workers.reserve(Threads);
  for (unsigned T = 0; T < Threads; ++T) Workers.emplace_back(Work);
  try {
    for (std::size_t I = 0; I < Count; ++I) {
      std::optional<TResult> Result;
      {
        std::unique_lock Guard(Lock);
        Changed.wait(Guard, [&] { return Stopped || Slots[I % Window].has_value(); });
        if (Stopped) break;
        Result.swap(Slots[I % Window]);
        ++Taken;
        Changed.notify_all();
      }
      Take(I, *Result);
    }
  } catch (...) {
    Stop(std::current_exception());
  }
  Stop(nullptr);
  Workers.clear();  // joins
  if (Failure) std::rethrow_exception(Failure);
}
