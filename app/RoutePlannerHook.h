#pragma once

// What the main window asks of the route planner: select a routing profile when the base
// map changes, compute the route again when a routing marker moved. The planner panel takes
// this place when it exists; until then the choice is only remembered.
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
