#include "toolkit/HandlerScope.h"

#include <QObject>

#include <utility>
#include <vector>

namespace Program {

namespace {

int depth = 0;                               // handlers and nested loops on the stack
std::vector<std::shared_ptr<void>> awaiting; // unloaded while depth > 0

// Qt deletes it when control has returned to the event loop that was
// running when it was handed over.
class Disposal : public QObject
{
public:
    explicit Disposal(std::vector<std::shared_ptr<void>> things) : things_(std::move(things)) {}

private:
    std::vector<std::shared_ptr<void>> things_;
};

void handOver(std::vector<std::shared_ptr<void>> things)
{
    if (!things.empty())
        (new Disposal(std::move(things)))->deleteLater();
}

} // namespace

HandlerScope::HandlerScope()
{
    ++depth;
}

// The outermost handler has ended: what was unloaded under it is handed to
// Qt's deferred deletion, which also waits until the window system's event
// that ran the handler has been delivered whole (Qt may still touch the
// window then, as it does after an activation).
HandlerScope::~HandlerScope()
{
    if (--depth > 0)
        return;
    std::vector<std::shared_ptr<void>> things;
    things.swap(awaiting);
    handOver(std::move(things));
}

int handlerDepth()
{
    return depth;
}

void disposeLater(std::shared_ptr<void> thing)
{
    if (depth > 0) {
        awaiting.push_back(std::move(thing));
        return;
    }
    handOver({std::move(thing)});
}

int awaitingDisposal()
{
    return static_cast<int>(awaiting.size());
}

void forgetAwaiting()
{
    awaiting.clear();
}

} // namespace Program
