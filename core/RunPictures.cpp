#include "core/RunPictures.h"

namespace RunPictures {

namespace {

struct Store {
    std::array<Picture, ObjectKinds::Count> kinds;
    std::array<Picture, StageCount> stages;
    Picture donutBowl;
    Picture splash;
    Picture cursor;
};

// Lives as long as the program, like the rest of the shared state.
Store store;

} // namespace

Picture &kind(int sizeIndex)
{
    return store.kinds.at(static_cast<std::size_t>(sizeIndex));
}

Picture &stage(int stage)
{
    return store.stages.at(static_cast<std::size_t>(stage));
}

Picture &donutBowl()
{
    return store.donutBowl;
}

Picture &splash()
{
    return store.splash;
}

Picture &cursor()
{
    return store.cursor;
}

void reset()
{
    store = Store{};
}

} // namespace RunPictures
