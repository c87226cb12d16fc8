/*
 * Runs the callback before load() returns; an empty one is skipped.
 */
#include "globals/ExpansionsLoader.h"

void ExpansionsLoader::load(const std::function<void()>& onComplete)
{
    if (onComplete)
        onComplete();
}
