#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

// The strip at the top of the map through which operations report. Each message belongs
// to an owner (an operation, named by any address it keeps while it runs): showing
// replaces that owner's message and makes it the newest, hiding removes only it, and the
// bar shows the newest message still there. So a search that ends does not take away the
// message of a download that goes on.
//
// A long message wraps to up to three lines, the bar growing with it; its full text is
// the bar's tooltip. Texts are plain, never rich: many come from servers. The close
// button removes the message shown, and cancels its operation when it can be cancelled;
// CloseAll does that for every message (Escape).
class TMessageBar : public QWidget {
    Q_OBJECT
public:
    using TOwner = const void *;
    static constexpr int BarWidth = 401;
    static constexpr int MaxLines = 3;
    static constexpr int Top = 30; // in the parent, just below the window's top bar

    explicit TMessageBar(QWidget *Parent);

    // Kind 2 is a notice (orange, black text); any other kind is an error (red, white text).
    void Show(TOwner Owner, const QString &Text, int Kind, std::function<void()> OnCancel = {});
    void Hide(TOwner Owner);
    // The close button's work: the message shown goes, and its operation is cancelled
    // when it can be.
    void CloseShown();
    // Every message goes, and every operation that can be cancelled is.
    void CloseAll();
    bool Holds(TOwner Owner) const;
    // The whole text of the message shown; empty when the bar is hidden.
    QString ShownText() const;
    // The lines the bar shows it in.
    QStringList ShownLines() const;

    QLabel *Label() const { return FLabel; }
    QToolButton *CloseButton() const { return FClose; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TMessage {
        TOwner Owner = nullptr;
        QString Text;
        int Kind = 0;
        std::function<void()> OnCancel;
    };

    void Refresh();
    void Place();
    // Takes the owner's message off the list, handing it back.
    std::optional<TMessage> Take(TOwner Owner);

    std::vector<TMessage> FMessages; // oldest first; the last one shows
    class TLinesLabel;
    TLinesLabel *FLines = nullptr;
    QLabel *FLabel = nullptr; // the same object as FLines
    QToolButton *FClose = nullptr;
};

// Text cut into lines of at most Width pixels in Font, breaking between words where it can
// and anywhere when a word is wider than a line; past MaxLines the last line ends in "…".
QStringList WrapMessageText(const QString &Text, const QFont &Font, int Width, int MaxLines);

// A tooltip that shows Text as it is: tooltips take anything that looks like markup for
// rich text.
QString PlainToolTip(const QString &Text);
