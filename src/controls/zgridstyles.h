#pragma once
// Styles of the grid family: one style (colours and font), the styles object of one
// view (its own styles per slot, over the style sheet it takes), the style sheets and
// the registries through which every view of a kind takes the global sheet of its
// kind. The sheets themselves are filled from the server by the style-sheet window
// (zstylesheets.h).

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class TcxStyle
{
public:
    QColor Color;     // invalid: the default colour
    QColor TextColor; // invalid: the default text colour
    QFont Font;
    bool HasFont = false;
};

// The style slots of the views (the names the style rows fill).
enum TcxStyleSlot : int {
    ssBackground,
    ssContent,
    ssContentEven,
    ssContentOdd,
    ssFilterBox,
    ssInactive,
    ssIncSearch,
    ssSelection,
    ssFooter,
    ssGroup,
    ssGroupByBox,
    ssHeader,
    ssIndicator,
    ssNewItemRowInfoText,
    ssPreview,
    ssBandBackground,
    ssBandHeader,
    ssBandContent,
    ssColumnFooter,
    ssColumnHeader,
    ssHotTrack,
    ssCaptionRow,
    ssCardBorder,
    ssRowCaption,
    ssSearchBar, // the incremental search bar at the foot of a table view
    ssSlotCount
};

// The kinds of views; each has a registry and a style sheet class of its own.
enum class TZStyleKind { TableView, BandedTableView, CardView, TreeList, PivotGrid };

class TcxCustomStyleSheet : public QObject
{
    Q_OBJECT
public:
    TcxCustomStyleSheet(TZStyleKind kind, QObject *owner = nullptr);
    ~TcxCustomStyleSheet() override;
    TZStyleKind Kind() const { return m_kind; }
    TcxStyle *Style(TcxStyleSlot slot) const { return m_slots[size_t(slot)]; }
    void SetStyle(TcxStyleSlot slot, TcxStyle *style);
    void ClearStyles();

signals:
    void Changed();

private:
    TZStyleKind m_kind;
    std::array<TcxStyle *, ssSlotCount> m_slots{};
};

class TZcxGridTableViewStyleSheet : public TcxCustomStyleSheet
{
    Q_OBJECT
public:
    explicit TZcxGridTableViewStyleSheet(QObject *owner = nullptr) : TcxCustomStyleSheet(TZStyleKind::TableView, owner) {}
};
class TZcxGridBandedTableViewStyleSheet : public TcxCustomStyleSheet
{
    Q_OBJECT
public:
    explicit TZcxGridBandedTableViewStyleSheet(QObject *owner = nullptr)
        : TcxCustomStyleSheet(TZStyleKind::BandedTableView, owner)
    {
    }
};
class TZcxGridCardViewStyleSheet : public TcxCustomStyleSheet
{
    Q_OBJECT
public:
    explicit TZcxGridCardViewStyleSheet(QObject *owner = nullptr) : TcxCustomStyleSheet(TZStyleKind::CardView, owner) {}
};
class TZcxTreeListStyleSheet : public TcxCustomStyleSheet
{
    Q_OBJECT
public:
    explicit TZcxTreeListStyleSheet(QObject *owner = nullptr) : TcxCustomStyleSheet(TZStyleKind::TreeList, owner) {}
};
class TZcxPivotGridStyleSheet : public TcxCustomStyleSheet
{
    Q_OBJECT
public:
    explicit TZcxPivotGridStyleSheet(QObject *owner = nullptr) : TcxCustomStyleSheet(TZStyleKind::PivotGrid, owner) {}
};

// The styles of one view: its own style per slot, else the style sheet's.
class TZcxViewStyles : public QObject
{
    Q_OBJECT
public:
    TZcxViewStyles(TZStyleKind kind, QObject *owner);
    ~TZcxViewStyles() override;
    TZStyleKind Kind() const { return m_kind; }
    TcxCustomStyleSheet *StyleSheet() const { return m_sheet; }
    void SetStyleSheet(TcxCustomStyleSheet *sheet);
    TcxStyle *Style(TcxStyleSlot slot) const { return m_own[size_t(slot)].get(); }
    // The view's own style of a slot (created on first use).
    TcxStyle *OwnStyle(TcxStyleSlot slot);
    // The style in effect: the view's own, else the sheet's, else none.
    const TcxStyle *Effective(TcxStyleSlot slot) const;

signals:
    void Changed();

private:
    TZStyleKind m_kind;
    QPointer<TcxCustomStyleSheet> m_sheet;
    QMetaObject::Connection m_sheetConnection;
    std::array<std::unique_ptr<TcxStyle>, ssSlotCount> m_own;
};

// The registry of one kind of view: the current default sheet and the styles
// objects of the views that take it.
class TZcxRegisteredStyleSheet
{
public:
    static TZcxRegisteredStyleSheet &Of(TZStyleKind kind);

    TcxCustomStyleSheet *StyleSheet() const { return m_sheet; }
    void SetStyleSheet(TcxCustomStyleSheet *sheet);
    void RegisterStyles(TZcxViewStyles *styles);
    void UnregisterStyles(TZcxViewStyles *styles);
    int RegisteredCount() const { return int(m_styles.size()); }

private:
    explicit TZcxRegisteredStyleSheet(TZStyleKind kind) : m_kind(kind) {}
    TZStyleKind m_kind;
    TcxCustomStyleSheet *m_sheet = nullptr;
    QList<TZcxViewStyles *> m_styles;
};

// Registers a view's styles with its kind's registry, or unregisters them, when
// value differs from the flag the view keeps (and sets the flag).
void SetUseGlobalStyleSheet(TZcxViewStyles *styles, bool &flag, bool value);

// A caption as a column, band or card row shows it: the first "&" removed, once
// ("A&&B" shows "A&B").
QString RemoveFirstAmpersand(QString text);
