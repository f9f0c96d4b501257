#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// Autosave sets that a process left behind when it ended without closing them (a crash, a
// power cut): their lock files are stale. A set found here is locked by this process until
// it is restored, discarded or let go, so two programs starting at once never both take it.
struct TRecoveredLayer {
    QString File; // the GPX file in the set
    QString Name;
    QString Source;
    QDateTime Saved;
};

struct TRecoveredSet {
    QString Folder;
    std::vector<TRecoveredLayer> Layers;
    std::unique_ptr<QLockFile> Lock;
};

// The sets under Root, other than Own, whose owner is gone. Sets that hold no layer are
// removed on the way.
std::vector<TRecoveredSet> FindLeftSets(const QString &Root, const QString &Own);
// The set's files are no longer needed (restored into the window).
void RemoveSet(TRecoveredSet &Set);
// Moves the set into Root/discarded, where the newest five are kept.
void DiscardSet(TRecoveredSet &Set, const QString &Root);

inline constexpr int KeptDiscardedSets = 5;
