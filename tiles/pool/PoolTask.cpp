/*
 * Orders, clones and stores priorities of pool tasks: Compare sorts the manager's queue, Clone
 * builds the worker's context copy through the subclass's CreateInstance followed by Assign, and a
 * priority lives in one byte that Priority reads back.
 */
#include "PoolTask.h"

#include <stdexcept>

TPoolTask::TPoolTask(const void *Owner) : FOwner(Owner) {}

int TPoolTask::Compare(const TPoolTask &Left, const TPoolTask &Right)
{
    if (Left.FPriority != Right.FPriority)
        return int{Right.FPriority} - int{Left.FPriority};
    return Right.FUrgency > Left.FUrgency ? 1 : (Right.FUrgency < Left.FUrgency ? -1 : 0);
}

void TPoolTask::Assign(const TPoolTask &Source)
{
    FPriority = Source.FPriority;
    FUrgency = Source.FUrgency;
    FLane = Source.FLane;
    FOnDone = Source.FOnDone;
    FOnStart = Source.FOnStart;
    FOnCancel = Source.FOnCancel;
}

bool TPoolTask::IsSame(const TPoolTask &) const
{
    return false;
}

std::unique_ptr<TPoolTask> TPoolTask::Clone() const
{
    return CloneFor(FOwner);
}

std::unique_ptr<TPoolTask> TPoolTask::CloneFor(const void *Owner) const
{
    std::unique_ptr<TPoolTask> Copy = CreateInstance(Owner);
    if (!Copy)
        throw std::logic_error("CreateInstance must return a new task.");
    // Owner is set again, so the copy carries it whatever CreateInstance did with its argument.
    Copy->FOwner = Owner;
    Copy->Assign(*this);
    return Copy;
}

int TPoolTask::Priority() const
{
    if (FPriority <= 5 || FPriority == 255)
        return FPriority;
    return tpCustom;
}

void TPoolTask::SetPriority(std::int16_t Value)
{
    if (Value == tpCustom)
        throw std::logic_error("The priority \"tpCustom\" can't be assigned.");
    // Only the low byte is kept: 300 stores 44, which Priority then reads as tpCustom.
    FPriority = static_cast<std::uint8_t>(Value & 0xFF);
}
