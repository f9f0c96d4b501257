#pragma once

#include "SidePanel.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class TKxListBox;

// A small file browser over the user's tracklog folder: folders in brackets first, then the
// files; a double click opens a file as a layer or moves between folders, never above the
// tracklog folder.
class TFraTracklogs : public TSidePanel {
    Q_OBJECT
public:
    using TOpenFiles = std::function<void(const QStringList &FileNames)>;
    using TOpenSettings = std::function<void()>;

    // Button is the top bar's button this panel presses and releases; OpenFiles opens files
    // as layers; OpenSettings shows the settings dialog modally (it may change the tracklog
    // folder through the configuration).
    TFraTracklogs(QAbstractButton *Button, TOpenFiles OpenFiles, TOpenSettings OpenSettings,
                  QWidget *parent = nullptr);

    void PanelShown() override;
    void PanelClosed() override;

    void ListFolder(const QString &Folder);
    void LsbTracklogsDblClick();
    // Whether Left sorts before Right: folders ("[...]") before files, files by name
    // regardless of case.
    static bool LsbTracklogsCompare(const QString &Left, const QString &Right);

    // The folder being listed, without a trailing delimiter; empty until first shown.
    const QString &CurrentFolder() const { return FCurrentFolder; }
    QStringList ItemTexts() const;

    TKxListBox *LsbTracklogs = nullptr;

    static constexpr int ListTop = 27;
    static constexpr int ListWidth = 180;
    static constexpr int ListHeight = 493;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAbstractButton *FButton;
    TOpenFiles FOpenFiles;
    TOpenSettings FOpenSettings;
    QString FCurrentFolder;
};
