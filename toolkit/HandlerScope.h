#pragma once

#include <memory>

// The handlers on the stack, and what waits for them to end.
namespace Program {

// Marks a stretch in which a handler, or an event loop that the toolkit
// runs inside one (processing pending events, a message box), is still on
// the stack. Nothing unloaded meanwhile is destroyed before the outermost
// stretch has ended.
class HandlerScope
{
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
};
// How many handlers and nested loops are on the stack.
int handlerDepth();

// Keeps something alive until control has returned to the event loop that
// was running before the outermost handler started.
void disposeLater(std::shared_ptr<void> thing);
// How many things wait for the outermost handler to end.
int awaitingDisposal();
// Lets go of what waits (the end of a run, and between tests).
void forgetAwaiting();

} // namespace Program
