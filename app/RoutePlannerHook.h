#pragma once

// What the main window asks of the route planner: select a routing profile when the base
// map changes, compute the route again when a routing marker moved. The planner panel
// (TFraRoutePlanner) is the one the window uses; this base only remembers the choice and
// counts the requests, until the panel exists and in tests of the callers.
class TRoutePlannerHook {
public:
    virtual ~TRoutePlannerHook() = default;
    virtual void SelectProfile(int Index) { FSelectedProfile = Index; }
    virtual void ComputeRoute() { ++FComputeRequests; }

    int SelectedProfile() const { return FSelectedProfile; }
    int ComputeRequests() const { return FComputeRequests; }

private:
    int FSelectedProfile = -1;
    int FComputeRequests = 0;
};
