#include "controls/zgridstyles.h"

TcxCustomStyleSheet::TcxCustomStyleSheet(TZStyleKind kind, QObject *owner) : QObject(owner), m_kind(kind) {}

TcxCustomStyleSheet::~TcxCustomStyleSheet()
{
    // A sheet that goes while it is its kind's default leaves the views without a
    // sheet rather than with a dangling one.
    TZcxRegisteredStyleSheet &registry = TZcxRegisteredStyleSheet::Of(m_kind);
    if (registry.StyleSheet() == this)
        registry.SetStyleSheet(nullptr);
}

void TcxCustomStyleSheet::SetStyle(TcxStyleSlot slot, TcxStyle *style)
{
    if (slot < 0 || slot >= ssSlotCount || m_slots[size_t(slot)] == style)
        return;
    m_slots[size_t(slot)] = style;
    emit Changed();
}

void TcxCustomStyleSheet::ClearStyles()
{
    m_slots.fill(nullptr);
    emit Changed();
}

TZcxViewStyles::TZcxViewStyles(TZStyleKind kind, QObject *owner) : QObject(owner), m_kind(kind) {}

TZcxViewStyles::~TZcxViewStyles()
{
    TZcxRegisteredStyleSheet::Of(m_kind).UnregisterStyles(this);
}

void TZcxViewStyles::SetStyleSheet(TcxCustomStyleSheet *sheet)
{
    if (m_sheet == sheet)
        return;
    QObject::disconnect(m_sheetConnection);
    m_sheet = sheet;
    if (sheet)
        m_sheetConnection = connect(sheet, &TcxCustomStyleSheet::Changed, this, &TZcxViewStyles::Changed);
    emit Changed();
}

TcxStyle *TZcxViewStyles::OwnStyle(TcxStyleSlot slot)
{
    auto &own = m_own[size_t(slot)];
    if (!own)
        own = std::make_unique<TcxStyle>();
    return own.get();
}

const TcxStyle *TZcxViewStyles::Effective(TcxStyleSlot slot) const
{
    if (slot < 0 || slot >= ssSlotCount)
        return nullptr;
    if (m_own[size_t(slot)])
        return m_own[size_t(slot)].get();
    return m_sheet ? m_sheet->Style(slot) : nullptr;
}

TZcxRegisteredStyleSheet &TZcxRegisteredStyleSheet::Of(TZStyleKind kind)
{
    static TZcxRegisteredStyleSheet registries[] = {
        TZcxRegisteredStyleSheet(TZStyleKind::TableView), TZcxRegisteredStyleSheet(TZStyleKind::BandedTableView),
        TZcxRegisteredStyleSheet(TZStyleKind::CardView), TZcxRegisteredStyleSheet(TZStyleKind::TreeList),
        TZcxRegisteredStyleSheet(TZStyleKind::PivotGrid)};
    return registries[int(kind)];
}

void TZcxRegisteredStyleSheet::SetStyleSheet(TcxCustomStyleSheet *sheet)
{
    if (sheet == m_sheet)
        return;
    if (sheet && sheet->Kind() != m_kind)
        return;
    m_sheet = sheet;
    for (TZcxViewStyles *styles : std::as_const(m_styles))
        styles->SetStyleSheet(sheet);
}

void TZcxRegisteredStyleSheet::RegisterStyles(TZcxViewStyles *styles)
{
    if (!styles || styles->Kind() != m_kind || m_styles.contains(styles))
        return;
    styles->SetStyleSheet(m_sheet);
    m_styles.append(styles);
}

void TZcxRegisteredStyleSheet::UnregisterStyles(TZcxViewStyles *styles)
{
    m_styles.removeAll(styles);
}

void SetUseGlobalStyleSheet(TZcxViewStyles *styles, bool &flag, bool value)
{
    if (value == flag)
        return;
    flag = value;
    if (value)
        TZcxRegisteredStyleSheet::Of(styles->Kind()).RegisterStyles(styles);
    else
        TZcxRegisteredStyleSheet::Of(styles->Kind()).UnregisterStyles(styles);
}

QString RemoveFirstAmpersand(QString text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at >= 0)
        text.remove(at, 1);
    return text;
}
