/*
 * Gives the tile pool its workers and its single shared instance.
 */
#include "TileManager.h"

#include "TileWorker.h"

std::unique_ptr<TPoolWorker> TTileManager::CreateWorker()
{
    return std::make_unique<TTileWorker>(*this);
}

TTileManager &TilePool()
{
    return TPoolManager::Singleton<TTileManager>();
}
