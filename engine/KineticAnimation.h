#pragma once

#include <QVariantAnimation>

#include <functional>

// A float animation that reports every tick, also when its value does not change (a
// kinetic move along one axis leaves the other axis' value constant).
class TKineticAnimation : public QVariantAnimation {
public:
    using QVariantAnimation::QVariantAnimation;

    std::function<void()> OnProcess;

protected:
    void updateCurrentTime(int currentTime) override
    {
        QVariantAnimation::updateCurrentTime(currentTime);
        if (OnProcess)
            OnProcess();
    }
};
