#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

// Resets a flag also when the guarded code raises.
class BusyGuard
{
public:
    explicit BusyGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

bool qiro::CtrlKeyHeld()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

TZCustomCtrlCaption::TZCustomCtrlCaption(QWidget *control, const QString &defaultText)
    : TZCaption(control), m_control(control)
{
    m_busy = true;
    SetDefCaption(defaultText);
    m_busy = false;
    m_hint = new TZCtrlHint(control);
    m_hint->setParent(this);
}

TZCustomCtrlCaption::~TZCustomCtrlCaption() = default;

void TZCustomCtrlCaption::Assign(const TZLanguageLink &source)
{
    TZCaption::Assign(source);
    if (const auto *other = qobject_cast<const TZCustomCtrlCaption *>(&source))
        m_hint->Assign(*other->m_hint);
}

void TZCustomCtrlCaption::Changed()
{
    TZCaption::Changed();
    if (m_busy || !m_control)
        return;
    BusyGuard busy(m_busy);
    const QString text = qiro::detail::removeFirst(IsActive() ? GetDisplayText() : GetDefDisplayText(), StripText());
    WriteControlText(text);
    m_control->update();
    if (QWidget *parent = m_control->parentWidget())
        parent->update();
}

bool TZCustomCtrlCaption::CanEdit() const
{
    return TZCaption::CanEdit() && qiro::CtrlKeyHeld();
}

void TZCustomCtrlCaption::Edit(QObject *control)
{
    TZCaption::Edit(control ? control : m_control.data());
}

void TZCustomCtrlCaption::SetCopyControlCaption(bool value)
{
    if (value == m_copyControlCaption)
        return;
    m_copyControlCaption = value;
    if (value && m_control)
        SetText(ReadControlText());
}

void TZCustomCtrlCaption::ControlTextChanged(const QString &text)
{
    if (m_busy || !m_copyControlCaption)
        return;
    SetText(text);
}

QString TZCustomCtrlCaption::GetDisplayText()
{
    return GetText();
}

QString TZCustomCtrlCaption::GetDefDisplayText()
{
    return GetDefCaption();
}

QString TZCustomCtrlCaption::ReadControlText() const
{
    return qiro::ControlCaptionText(m_control);
}

QString qiro::ControlCaptionText(const QWidget *control)
{
    if (!control)
        return QString();
    const QMetaObject *meta = control->metaObject();
    for (const char *name : {"text", "title"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            return meta->property(index).read(control).toString();
    }
    return control->windowTitle();
}

void TZCustomCtrlCaption::WriteControlText(const QString &text)
{
    if (!m_control)
        return;
    const QMetaObject *meta = m_control->metaObject();
    for (const char *name : {"text", "title"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0) {
            meta->property(index).write(m_control, text);
            return;
        }
    }
    m_control->setWindowTitle(text);
}

TZCtrlHint::TZCtrlHint(QWidget *control) : TZCaption(control), m_control(control)
{
    SetStripText(QStringLiteral("&"));
    m_busy = false;
}

void TZCtrlHint::Changed()
{
    TZCaption::Changed();
    if (m_busy || !m_control)
        return;
    BusyGuard busy(m_busy);
    const QString text = qiro::detail::removeFirst(IsActive() ? GetText() : GetDefCaption(), QStringLiteral("&"));
    m_control->setToolTip(text);
}

bool TZCtrlHint::CanEdit() const
{
    return TZCaption::CanEdit() && qiro::CtrlKeyHeld();
}

TZCtrlStrings::TZCtrlStrings(QObject *owner) : TZLangStrings(owner) {}

void TZCtrlStrings::Changed()
{
    if (m_busy || LanguageID() == 0)
        return;
    BusyGuard busy(m_busy);
    TZLangStrings::Changed();
}

bool TZCtrlStrings::CanEdit() const
{
    return TZLangStrings::CanEdit() && qiro::CtrlKeyHeld();
}

QString qiro::detail::splitPrefixText(const QString &text, qsizetype &accel)
{
    QString result = text;
    result.replace(QLatin1Char('\t'), QStringLiteral("        "));
    accel = -1;
    const qsizetype amp = result.indexOf(QLatin1Char('&'));
    if (amp < 0)
        return result;
    if (amp + 1 < result.size() && result.at(amp + 1) == QLatin1Char('&'))
        return result; // "&&": no accelerator, nothing taken out
    result.remove(amp, 1);
    if (amp < result.size())
        accel = amp;
    return result;
}

namespace {

int qtFlags(int flags)
{
    return flags & ~Qt::TextShowMnemonic;
}

} // namespace

QRect CalcPrefixTextRect(const QFont &font, const QString &text, const QRect &rect, int flags)
{
    qsizetype accel = -1;
    const QString plain = qiro::detail::splitPrefixText(text, accel);
    const QFontMetrics metrics(font);
    const QRect bounds(0, 0, rect.width(), rect.height());
    const QRect measured = metrics.boundingRect(bounds, qtFlags(flags) | Qt::AlignLeft | Qt::AlignTop, plain);
    return QRect(0, 0, measured.width(), measured.height());
}

QRect DrawPrefixText(QPainter &painter, const QFont &font, const QColor &prefixColor, bool clip, QSize *size,
                     bool enabled, TTextLayoutKind layout, TTextAlignKind alignment, const QRect &rect,
                     int flags, const QString &text)
{
    qsizetype accel = -1;
    const QString plain = qiro::detail::splitPrefixText(text, accel);
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect measured = CalcPrefixTextRect(font, text, rect, flags);
    const int w = measured.width();
    const int h = measured.height();
    if (size)
        *size = QSize(w, h);

    int top = rect.top();
    if (layout == tlCenter)
        top = rect.top() + (rect.height() - h) / 2;
    else if (layout == tlBottom)
        top = rect.bottom() + 1 - h;
    int left = rect.left();
    if (alignment == taRightJustify)
        left = rect.right() + 1 - w;
    else if (alignment == taCenter)
        left = rect.left() + rect.width() / 2 - w / 2;
    QRect textRect(left, top, w, h);
    if (clip)
        textRect = textRect.intersected(rect);
    const int drawFlags = qtFlags(flags) | Qt::AlignLeft | Qt::AlignTop;

    if (enabled) {
        const QColor normal = painter.pen().color();
        if (accel < 0) {
            painter.drawText(textRect, drawFlags, plain);
        } else {
            // Three pieces, each starting where the previous one ended.
            const QString before = plain.left(accel);
            const QString key = plain.mid(accel, 1);
            const QString after = plain.mid(accel + 1);
            QRect piece = textRect;
            painter.drawText(piece, drawFlags, before);
            piece.setLeft(piece.left() + metrics.horizontalAdvance(before));
            painter.setPen(prefixColor);
            painter.drawText(piece, drawFlags, key);
            piece.setLeft(piece.left() + metrics.horizontalAdvance(key));
            painter.setPen(normal);
            painter.drawText(piece, drawFlags, after);
        }
    } else {
        const QPalette palette = QGuiApplication::palette();
        painter.setPen(palette.color(QPalette::Light));
        painter.drawText(textRect, drawFlags, plain);
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawText(textRect.translated(-1, -1), drawFlags, plain);
    }
    painter.restore();
    return textRect;
}
