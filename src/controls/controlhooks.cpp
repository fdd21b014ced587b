#include "controls/controlhooks.h"

#include "base/advutils.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/programerror.h"
#include "controls/zdateedit.h"
#include "controls/zform.h"
#include "controls/zhtmlhelp.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QMargins>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QTextDocument>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

namespace {

// Shows a box now on the GUI thread, later from other threads (a worker must not
// wait for the user, nor touch widgets).
void deliver(std::function<void()> show, const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app)) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, std::move(show), Qt::QueuedConnection);
}

bool g_showingLoggingError = false;

class DateFieldTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // A date field that reads its own typed text (an optional date: a text that names no
        // day stays as typed and is told when read) is left its own typing.
        const bool ownTyping = watched->property(DateFieldTypesItsOwnText).toBool();
        if (!ownTyping && separatorAfterFilledPart(watched, key))
            return true;
        if (!ownTyping && impossiblePartRefused(watched, key))
            return true;
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto *edit = qobject_cast<QDateTimeEdit *>(watched);
        if (!edit || !edit->hasFocus() || inGridCell(edit))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (QWidget *next = nextField(edit, forward)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            key->accept();
            return true;
        }
        return false;
    }

private:
    // A part filled by its digits has already moved the cursor past the separator that
    // follows it; the separator typed next (as a date and time is written) is that one,
    // not a request to skip the part the cursor stands at.
    static bool separatorAfterFilledPart(QObject *watched, const QKeyEvent *key)
    {
        auto *edit = qobject_cast<QDateTimeEdit *>(watched);
        const QString typed = key->text();
        if (!edit || typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isLetterOrNumber() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QLineEdit *line = edit->findChild<QLineEdit *>();
        if (!line)
            return false;
        const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        return at > 0 && line->text().at(at - 1) == typed.at(0);
    }

    // A part of a fixed-width date and time form ("yyyy.MM.dd HH:mm:ss"): its kind letter,
    // where it starts in the text and how many figures it holds.
    struct Part
    {
        QChar kind;
        int start = 0, width = 0;
    };

    // The parts of a form made of four-figure years and two-figure months, days, hours,
    // minutes and seconds only; empty for any other form (its parts move as they are typed).
    static QList<Part> fixedParts(const QString &format)
    {
        QList<Part> parts;
        for (int i = 0; i < format.size();) {
            const QChar c = format.at(i);
            if (!c.isLetter()) {
                if (c == QLatin1Char('\'') || c.isDigit())
                    return {};
                ++i;
                continue;
            }
            int run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            const bool fixed =
                (c == QLatin1Char('y') && run == 4) || (run == 2 && QStringLiteral("MdHms").contains(c));
            if (!fixed)
                return {};
            parts.append({c, i, run});
            i += run;
        }
        return parts;
    }

    // Whether the figures typed for a part name one that can be: a month of 1 to 12, a day
    // of the month the field shows, an hour of 0 to 23, a minute and a second of 0 to 59.
    static bool partCanBe(QChar kind, int value, const QDate &shown)
    {
        switch (kind.unicode()) {
        case 'M':
            return value >= 1 && value <= 12;
        case 'd':
            return value >= 1 && value <= (shown.isValid() ? shown.daysInMonth() : 31);
        case 'H':
            return value <= 23;
        case 'm':
        case 's':
            return value <= 59;
        default:
            return true;
        }
    }

    // Qt's date and time field turns the figures of a part that cannot be into others
    // without a word: the "3" of a 30 February becomes the 3rd and its "0" goes on into
    // the hour, "25" o'clock becomes 2 with its "5" the minutes. The figures typed for the
    // part are followed here; the one that makes it impossible is refused with the message
    // naming what was typed, and the field goes back to what it held before the part was
    // begun, with the part selected to be typed again: no other moment is taken for it.
    static bool impossiblePartRefused(QObject *watched, const QKeyEvent *key)
    {
        auto *edit = qobject_cast<QDateTimeEdit *>(watched);
        if (!edit)
            return false;
        const QString typed = key->text();
        QLineEdit *line = edit->findChild<QLineEdit *>();
        const QList<Part> parts = line ? fixedParts(edit->displayFormat()) : QList<Part>();
        if (parts.isEmpty() || typed.size() != 1 || !typed.at(0).isDigit() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || edit->isReadOnly()) {
            // Any other key ends the part being typed.
            if (edit)
                edit->setProperty(kTypedPart, QVariant());
            return false;
        }
        const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const QVariantList state = edit->property(kTypedPart).toList();
        int index = -1;
        QString figures;
        QDateTime before;
        if (state.size() == 3) {
            // Still the part begun: the cursor stands after its figures, or Qt filled it
            // after a figure no other could follow and moved on past it.
            const int begun = state.at(0).toInt();
            const QString sofar = state.at(1).toString();
            if (begun >= 0 && begun < parts.size() &&
                (at == parts.at(begun).start + sofar.size() ||
                 at == parts.at(begun).start + parts.at(begun).width ||
                 (begun + 1 < parts.size() && at == parts.at(begun + 1).start))) {
                index = begun;
                figures = sofar;
                before = state.at(2).toDateTime();
            }
        }
        if (index < 0) {
            for (int i = 0; i < parts.size(); ++i)
                if (parts.at(i).start == at)
                    index = i;
            before = edit->dateTime();
            // A part begun is typed over, as a user typing at its start means: Qt inserts
            // nothing into a full part it has not selected (a year typed after Home, or over
            // the whole text selected, was dropped). An emptied field takes what is typed as
            // it comes, and so does one being typed anew (its text not whole yet: "2027.").
            if (index >= 0 && line->text().size() == edit->displayFormat().size()) {
                edit->setCurrentSectionIndex(index);
                edit->setSelectedSection(edit->currentSection());
            }
        }
        edit->setProperty(kTypedPart, QVariant());
        if (index < 0)
            return false;
        figures += typed;
        const Part &part = parts.at(index);
        if (figures.size() < part.width) {
            edit->setProperty(kTypedPart, QVariantList{index, figures, before});
            return false;
        }
        if (partCanBe(part.kind, figures.toInt(), edit->date()))
            return false;
        // The text with every part whole (Qt shows a part being typed with its figures so far).
        QString text = edit->dateTime().toString(edit->displayFormat());
        text.replace(part.start, part.width, figures);
        edit->setDateTime(before);
        edit->setCurrentSectionIndex(index);
        edit->setSelectedSection(edit->currentSection());
        RefuseTypedDate(InvalidDateFieldMessage(edit, text));
        return true;
    }

    static constexpr const char *kTypedPart = "qiroTypedDatePart";

    static bool inGridCell(const QWidget *edit)
    {
        const QWidget *parent = edit->parentWidget();
        return parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget());
    }

    // The next (or previous) widget of the window's focus chain that Tab would stop at;
    // the field's own inner line edit is no stop.
    static QWidget *nextField(QDateTimeEdit *edit, bool forward)
    {
        QWidget *window = edit->window();
        QWidget *w = edit;
        for (;;) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == edit)
                return nullptr;
            if (w->window() != window || edit->isAncestorOf(w) || w->focusProxy() == edit)
                continue;
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                return w;
        }
    }
};

// Watches every combo box and spin box (date and time fields are spin boxes) of the
// program: set in a scroll area, the field gives up taking the focus by the wheel (the
// focus is given before any filter sees the wheel, so that is settled whenever the field
// is shown: a field moved to another parent is shown again), and a wheel over it while it
// has no focus goes on to its parents: the scroll area scrolls. A row of tabs never turns
// its pages by the wheel: a user scrolling a window while the pointer passes the tabs goes
// on scrolling it, and a page changes only by a click or the keyboard.
class ScrolledFieldWheelFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Wheel && type != QEvent::Show)
            return false;
        if (type == QEvent::Wheel && qobject_cast<QTabBar *>(watched)) {
            event->ignore();
            return true;
        }
        auto *field = qobject_cast<QWidget *>(watched);
        if (!field || !(qobject_cast<QComboBox *>(field) || qobject_cast<QAbstractSpinBox *>(field)) ||
            !inScrollArea(field))
            return false;
        if (type != QEvent::Wheel) {
            if (field->focusPolicy() == Qt::WheelFocus)
                field->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (hasFocusWithin(field))
            return false;
        // Ignored and taken: the application hands the wheel on to the parent.
        event->ignore();
        return true;
    }

private:
    static bool inScrollArea(const QWidget *field)
    {
        for (const QWidget *p = field->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(p))
                return true;
        return false;
    }

    static bool hasFocusWithin(const QWidget *field)
    {
        const QWidget *focused = QApplication::focusWidget();
        return field->hasFocus() || (focused && field->isAncestorOf(focused));
    }
};

// The file dialog's detail list sizes its size, type and date columns on English samples
// ("128.88 GB", "mp3Folder", "10/29/81 02:02PM"): "22,95 KiB", "PDF-dokumentum" or a
// Hungarian date and time are cut. Each file dialog of the program, when it is shown, has
// those columns take the width of what they show as the entries of a folder arrive; the
// name keeps the room the dialog gives it.
class FileListColumnsFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !qobject_cast<QFileDialog *>(watched))
            return false;
        // The desktop's own dialog has no list of ours.
        if (auto *list = watched->findChild<QTreeView *>(QStringLiteral("treeView"))) {
            QHeaderView *header = list->header();
            for (int column = 1; column < header->count(); ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        if (auto *places = watched->findChild<QListView *>(QStringLiteral("sidebar")))
            showPlacesWhole(places);
        return false;
    }

private:
    // Qt sizes the places on the left by the first of them, or by the width the dialog
    // kept from its last use, perhaps in another language ("Computer" for "Számítógép"):
    // the list is widened to its longest place, up to half of the dialog's width.
    static void showPlacesWhole(QListView *places)
    {
        auto *splitter = qobject_cast<QSplitter *>(places->parentWidget());
        if (!splitter || splitter->count() != 2 || splitter->widget(0) != places || !places->model())
            return;
        int widest = 0;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            widest = std::max(widest, places->sizeHintForIndex(places->model()->index(row, 0)).width());
        const int wanted = std::min(widest + 2 * places->spacing() + places->width() - places->viewport()->width(),
                                    splitter->width() / 2);
        QList<int> sizes = splitter->sizes();
        if (sizes.size() != 2 || sizes.at(0) >= wanted)
            return;
        sizes[1] = std::max(0, sizes.at(1) - (wanted - sizes.at(0)));
        sizes[0] = wanted;
        splitter->setSizes(sizes);
    }
};

// Gives a label the room its text's ink takes above the font's ascent (see
// InstallCaptionInkHook). The label's own contents margins (a frame's width among them) are
// its base; what was added is kept on the label with the margins it then had, so a base
// set anew afterwards is taken as such.
class CaptionInkFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::FontChange:
            if (watched->isWidgetType())
                if (auto *label = qobject_cast<QLabel *>(watched); label && !m_busy)
                    keepInkInside(label);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr const char *kRoom = "qiroInkRoom";
    static constexpr const char *kMargins = "qiroInkMargins";

    static bool isPlainText(const QLabel *label)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return false;
        const Qt::TextFormat format = label->textFormat();
        return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
    }

    void keepInkInside(QLabel *label)
    {
        // A hidden label draws nothing: it is measured when it shows (its Show event), so
        // the hidden labels of a window being built load no font of their own (the login
        // dialog's caps-lock warning, the main window's closing warnings).
        if (!label->isVisible() || !isPlainText(label))
            return;
        const QMargins given = label->property(kRoom).value<QMargins>();
        const QVariant lastMargins = label->property(kMargins);
        const QMargins room =
            lastMargins.isValid() && lastMargins.value<QMargins>() == label->contentsMargins() ? given
                                                                                               : QMargins();
        const QMargins base = label->contentsMargins() - room;

        // Only the first line can rise above the label; a wrapped text is taken whole.
        const QString text = label->text();
        const QString first = label->wordWrap() ? text : text.section(QLatin1Char('\n'), 0, 0);
        const QFontMetrics fm = label->fontMetrics();
        const int over = -fm.tightBoundingRect(first).top() - fm.ascent();
        if (over <= 0)
            return;

        // Where the text's block starts without the room: as the label places it in its rect.
        const int inset = base.top() + label->margin();
        const int inner = label->height() - base.top() - base.bottom() - 2 * label->margin();
        const int width = qMax(1, label->width() - base.left() - base.right() - 2 * label->margin());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const int block = fm.boundingRect(QRect(0, 0, width, 1 << 20), flags, text).height();
        const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
        const double offset = vertical & Qt::AlignTop      ? 0.0
                              : vertical & Qt::AlignBottom ? double(inner - block)
                                                           : (inner - block) / 2.0;
        if (inset + offset >= over)
            return;
        const int needed = over - inset;
        if (needed <= 0)
            return;
        // Centred, the text keeps its middle: the same room below.
        const bool centred = !(vertical & (Qt::AlignTop | Qt::AlignBottom));
        const QMargins wanted(0, qMax(room.top(), needed), 0,
                              centred ? qMax(room.bottom(), needed) : room.bottom());
        if (wanted == room)
            return;
        const QMargins margins = base + wanted;
        m_busy = true;
        label->setProperty(kRoom, QVariant::fromValue(wanted));
        label->setProperty(kMargins, QVariant::fromValue(margins));
        label->setContentsMargins(margins);
        m_busy = false;
    }

    bool m_busy = false;
};

QString g_lastCommandCaption;

// Keeps the caption of the command the user gives: a button released under the mouse or
// pressed by the keyboard, a menu item chosen by the mouse or Enter, an action's
// shortcut. Any other press forgets it, so a caption never names a later, unrelated call.
class CommandCaptionFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!qobject_cast<QMenu *>(watched) && !qobject_cast<QAbstractButton *>(watched))
                g_lastCommandCaption.clear();
            break;
        case QEvent::MouseButtonRelease: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (auto *menu = qobject_cast<QMenu *>(watched))
                remember(menu->actionAt(at));
            else if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->rect().contains(at))
                g_lastCommandCaption = button->text();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && enter)
                remember(menu->activeAction());
            else if (auto *button = qobject_cast<QAbstractButton *>(watched);
                     button && (enter || key == Qt::Key_Space))
                g_lastCommandCaption = button->text();
            else if (!qobject_cast<QMenu *>(watched))
                g_lastCommandCaption.clear();
            break;
        }
        case QEvent::Shortcut:
            if (auto *action = qobject_cast<QAction *>(watched))
                remember(action);
            else if (auto *button = qobject_cast<QAbstractButton *>(watched))
                g_lastCommandCaption = button->text();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void remember(const QAction *action)
    {
        if (action && !action->menu() && !action->isSeparator())
            g_lastCommandCaption = action->text();
    }
};

// Installs one filter of the kind on the application, once, and only where there are
// widgets.
template <class Filter> Filter *installApplicationFilterOnce()
{
    static QPointer<Filter> filter;
    if (filter || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return filter;
    filter = new Filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
}

} // namespace

void InstallDateFieldTabHook()
{
    installApplicationFilterOnce<DateFieldTabFilter>();
}

void InstallScrolledFieldWheelHook()
{
    installApplicationFilterOnce<ScrolledFieldWheelFilter>();
}

void InstallFileListColumnsHook()
{
    installApplicationFilterOnce<FileListColumnsFilter>();
}

void InstallCommandCaptionHook()
{
    installApplicationFilterOnce<CommandCaptionFilter>();
}

QObject *InstallCaptionInkHook()
{
    return installApplicationFilterOnce<CaptionInkFilter>();
}

QString LastCommandCaption()
{
    return StripAmpersands(g_lastCommandCaption).trimmed();
}

QString NotAvailableMessage(const QString &caption)
{
    const QString function = StripAmpersands(caption).trimmed();
    if (function.isEmpty())
        return GetLangText(9520008, QStringLiteral("This function is not available in this version."));
    return GetLangText(9663101, QStringLiteral("A(z) \"%1\" funkció ebben a verzióban nem érhető el.")).arg(function);
}

void InstallControlLibraryHooks()
{
    qiro::EnsureFormKeyPreview();
    InstallDateFieldTabHook();
    InstallScrolledFieldWheelHook();
    InstallFileListColumnsHook();
    InstallCommandCaptionHook();
    InstallCaptionInkHook();
    qiro::setProgramErrorHandler([](const QString &message) {
        deliver(
            [message] {
                AppMessageDlg(message, mtError, mbOK, mbOK, GetLangText(0, QStringLiteral("Programhiba")));
            },
            message);
    });
    qiro::SetMessageBoxHook([](qiro::MessageBoxKind kind, const QString &text) {
        deliver(
            [kind, text] {
                if (kind == qiro::MessageBoxKind::Error)
                    AppMessageDlg(text, mtError, mbOK);
                else if (kind == qiro::MessageBoxKind::Warning)
                    AppMessageDlg(text, mtWarning, mbOK);
                else
                    AppMessageDlg(text, mtCustom, mbOK);
            },
            text);
    });
    qiro::SetLoggingErrorHook([](const QString &text) {
        deliver(
            [text] {
                // The dialog logs its own creation: a logger that keeps failing must
                // not open a box from inside the box.
                if (g_showingLoggingError) {
                    std::fprintf(stderr, "%s\n", qPrintable(text));
                    return;
                }
                g_showingLoggingError = true;
                try {
                    AppMessageDlg(text, mtError, mbOK);
                } catch (...) {
                    g_showingLoggingError = false;
                    throw;
                }
                g_showingLoggingError = false;
            },
            text);
    });
    NormalizeShortDateFormat();
    static bool closeRegistered = false;
    if (!closeRegistered) {
        closeRegistered = true;
        qAddPostRoutine(qiro::CloseHtmlHelp);
    }
}
