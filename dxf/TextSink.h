#pragma once
// The one way text leaves a writer: a sink takes it piece by piece, in
// order. Where a sink is taken, its contract says what a piece is: an item
// of a line list (a line, or lines joined by CR LF; the receiver ends each
// item with CR LF) or bytes of the output as they are.

#include <functional>
#include <string_view>

using TTextSink = std::function<void(std::string_view Text)>;

// Something that writes a whole output through the sink it is given.
using TTextProducer = std::function<void(const TTextSink& Sink)>;
