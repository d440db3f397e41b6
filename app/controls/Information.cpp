/*
 * Hands messages to whatever function fills the informer's slot, dropping them while it is empty.
 */
#include "app/controls/Information.h"

#include "app/controls/Hook.h"

TInformer SetInformer(TInformer NewInformer) { return ReplaceHook(std::move(NewInformer)); }

void Inform(const std::string& Message) {
  if (const TInformer& Informer = HookOf<TInformer>()) Informer(TInformation{Message});
}
