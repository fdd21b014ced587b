/*
 * Keeps the nested screen cursors and offers small helpers for enabling controls, fonts, pictures
 * and date formats. Cursor calls share one static stack: a push saves the current id under a
 * token, a release finds the token and puts the saved id back, and showCurrent mirrors the result
 * in a single Qt override cursor. The enabling helpers look up properties by name at run time, so
 * they serve controls of unrelated classes, and fall back on QWidget where Enabled is not
 * declared.
 */
#include "controls/zutils.h"
#include "controls/zctrlsupport_p.h"

#include "base/advutils.h"
#include "base/formatsettings.h"
#include "base/langtext.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMetaProperty>
#include <QWidget>
#include <QPainter>
#include <QRect>
#include <QThread>
#include <QWidget>

namespace {

struct CursorEntry
{
    // The cursor id that was current before this push, not the one it showed.
    int saved;
    quint64 token;
};

struct CursorStack
{
    QList<CursorEntry> entries;
    int current = qiro::CursorDefault;
    // Starts at 1 because token 0 stands for a push that did not happen.
    quint64 nextToken = 1;
    // Whether our override cursor is on Qt's own stack, so that it is set once and restored once
    // however deep the pushes go.
    bool overrideSet = false;
};

CursorStack &cursorStack()
{
    static CursorStack stack;
    return stack;
}

Qt::CursorShape shapeOf(int id)
{
    switch (id) {
    case qiro::CursorFormCreate:
    case qiro::CursorSqlGet:
    case qiro::CursorSqlWait:
    case qiro::CursorHourGlass:
        return Qt::WaitCursor;
    case qiro::CursorNetWait:
    case qiro::CursorNetWait2:
    case qiro::CursorSqlLoc:
    case -19: // application start
        return Qt::BusyCursor;
    case -3:
        return Qt::CrossCursor;
    case -4:
        return Qt::IBeamCursor;
    case -18:
        return Qt::ForbiddenCursor;
    case -20:
        return Qt::WhatsThisCursor;
    case -21:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// One override cursor stands for the whole stack: it is set while anything is pushed
// and shows the current id.
void showCurrent()
{
    CursorStack &s = cursorStack();
    // Without a GUI application the stack is still kept, but no cursor is touched.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (s.entries.isEmpty()) {
        if (s.overrideSet)
            QGuiApplication::restoreOverrideCursor();
        s.overrideSet = false;
        return;
    }
    const QCursor cursor(shapeOf(s.current));
    if (s.overrideSet) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        s.overrideSet = true;
    }
}

int propertyIndex(const QObject *object, const char *name)
{
    return object ? object->metaObject()->indexOfProperty(name) : -1;
}

bool boolProperty(const QObject *object, const char *name, bool &value)
{
    const int index = propertyIndex(object, name);
    if (index < 0)
        return false;
    // value is written only when the property exists, so a caller's preset default survives a
    // false return.
    value = object->metaObject()->property(index).read(object).toBool();
    return true;
}

void writeBool(QObject *object, const char *name, bool value)
{
    const int index = propertyIndex(object, name);
    if (index >= 0)
        object->metaObject()->property(index).write(object, value);
}

} // namespace

namespace qiro {

int CurrentScreenCursor()
{
    return cursorStack().current;
}

int ScreenCursorDepth()
{
    return int(cursorStack().entries.size());
}

namespace detail {

quint64 pushScreenCursor(int cursorId)
{
    if (!qiro::detail::onGuiThread())
        return 0;
    CursorStack &s = cursorStack();
    const quint64 token = s.nextToken++;
    s.entries.append({s.current, token});
    s.current = cursorId;
    showCurrent();
    return token;
}

void releaseScreenCursor(quint64 token)
{
    if (!token || !qiro::detail::onGuiThread())
        return;
    CursorStack &s = cursorStack();
    // Searched from the top, since releases mostly come in reverse order. An unknown or already
    // released token changes nothing.
    for (qsizetype i = s.entries.size() - 1; i >= 0; --i) {
        if (s.entries[i].token != token)
            continue;
        // Example: pushing -11 and then 7 saves 0 and -11. Releasing the first push leaves 7
        // showing and hands its 0 to the second, whose release then returns to 0.
        if (i == s.entries.size() - 1) {
            s.current = s.entries[i].saved;
        } else {
            // The push above this one saved this one's cursor: it restores ours instead.
            s.entries[i + 1].saved = s.entries[i].saved;
        }
        s.entries.remove(i);
        showCurrent();
        return;
    }
}

} // namespace detail
} // namespace qiro

void PushScreenCursor(int cursorId)
{
    qiro::detail::pushScreenCursor(cursorId);
}

void PopScreenCursor()
{
    if (!qiro::detail::onGuiThread())
        return;
    CursorStack &s = cursorStack();
    if (s.entries.isEmpty())
        return;
    // Goes by the top entry's token, so it also takes off a push made through pushScreenCursor if
    // that one is the latest.
    qiro::detail::releaseScreenCursor(s.entries.last().token);
}

bool ControlEnabled(const QObject *control)
{
    // A declared Enabled property wins over QWidget's state. An object with neither, or a null
    // control, counts as enabled.
    bool value = true;
    if (boolProperty(control, "Enabled", value))
        return value;
    if (const auto *widget = qobject_cast<const QWidget *>(control))
        return widget->isEnabled();
    return true;
}

void SetControlEnabled(QObject *control, bool enabled)
{
    if (propertyIndex(control, "Enabled") >= 0)
        writeBool(control, "Enabled", enabled);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setEnabled(enabled);
}

void ApplySoftEnabled(QObject *control, bool enabled)
{
    bool autoControl = false;
    // A missing property and one that is false both mean that the control does not follow its
    // container.
    if (!boolProperty(control, "SoftDisabledAutoControl", autoControl) || !autoControl)
        return;
    if (propertyIndex(control, "SoftDisabled") >= 0)
        writeBool(control, "SoftDisabled", !enabled);
    else
        SetControlEnabled(control, enabled);
}

void ApplyExtEnabled(QObject *control, bool enabled)
{
    bool ext = false;
    if (boolProperty(control, "ExtEnabled", ext) && ext)
        SetControlEnabled(control, enabled);
}

// Works out to (500 - 125) / 250 = 1 in integer division; subtracting half a step rounds to the
// nearest one.
int GetKeyboardDelay()
{
    // Qt does not report the desktop's repeat delay; 500 ms is the usual default.
    constexpr int delayMs = 500;
    // The platform's steps are 250 ms each, starting at 250 ms.
    return qBound(0, (delayMs - 125) / 250, 3);
}

int RectWidth(const QRect &rect)
{
    // QRect::right() is the last column inside the rectangle, so left 10 and right 14 make a width
    // of 5.
    return rect.right() + 1 - rect.left();
}

int RectHeight(const QRect &rect)
{
    return rect.bottom() + 1 - rect.top();
}

void SwapFonts(QFont &a, QFont &b)
{
    const QFont temp = a;
    a = b;
    b = temp;
}

void SetDefaultBoldFont(QFont &font)
{
    font = QFont(QGuiApplication::font().family());
    font.setPointSize(8);
    font.setBold(true);
}

void ExtractGlyph(const QImage &source, QImage &target, int columns, int index, int rows)
{
    if (source.isNull())
        return;
    columns = qMax(columns, 1);
    rows = qMax(rows, 1);
    index = qMax(index, 0);
    // Integer division: pixels left over at the right or bottom edge belong to no cell.
    const int width = source.width() / columns;
    const int height = source.height() / rows;
    // In a 64 x 32 picture of 4 x 2 cells, index 5 is column 1, row 1, copied from (16, 16). An
    // index past the last cell lies outside the picture, where QImage::copy fills with zero
    // pixels.
    const int x = (index % columns) * width;
    const int y = (index / columns) * height;
    target = source.copy(x, y, width, height);
}

QString NormalizedShortDateFormat(const QString &format)
{
    // No rule matches "mm", "yyyy" or "dd", so one rule's result is not replaced by a later one
    // and a normalized format passes through unchanged: "d.m.yy" becomes "dd.mm.yyyy" and stays
    // so.
    static const char *const rules[][2] = {
        {"m", "mm"}, {"mmm", "mm"}, {"mmmm", "mm"}, {"y", "yyyy"},   {"yy", "yyyy"},   {"yyy", "yyyy"},
        {"d", "dd"}, {"ddd", "dd"}, {"dddd", "dd"}, {"ddddd", "dd"}, {"dddddd", "dd"},
    };
    QString result = format;
    for (const auto &rule : rules)
        result = StringReplaceEx(result, QString::fromLatin1(rule[0]), QString::fromLatin1(rule[1]),
                                 qiro::ReplaceIgnoreCase | qiro::ReplaceWholeWord);
    return result;
}

void NormalizeShortDateFormat()
{
    TFormatSettings settings = TFormatSettings::Current();
    const QString normalized = NormalizedShortDateFormat(settings.ShortDateFormat);
    // An already normalized format leaves the process-wide settings unwritten.
    if (normalized == settings.ShortDateFormat)
        return;
    settings.ShortDateFormat = normalized;
    TFormatSettings::SetCurrent(settings);
}

