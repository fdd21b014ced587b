#pragma once
// The grid that shows a comparison: one row per child of a root compare object, the left and
// the right object in their columns, and service columns (a sync icon per result, a check
// box, cells the host fills) before, between or after them. A set of results filters the
// rows; services carry hot keys and react to clicks on their cells.

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/adeui/adecomponents.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace ade {

enum TCompareGridServiceDrawMode { smCustomText, smCustomImage, smOwnerDraw, smCheckBox, smSyncIcons };
enum TCompareGridServiceType { stCustom, stSyncIcons, stCheckBox };
enum TCompareGridServiceColumnPosition { scBeforeObjects, scBetweenObjects, scAfterObjects };
enum TCompareGridColumnWidthMode { cwFixed, cwAsRowHeight, cwDynamic };
enum TCompareGridColumnMode { cmOneColumn, cmCustomColumns };

// Result to glyph index and back: the same order both ways.
int ResultImageIndex(TADCompareResult r);
TADCompareResult ImageIndexResult(int index);

class TADECompareGrid;

class TADECompareGridService
{
public:
    using ActionEvent = std::function<void(TADECompareGridService *, TADCompareObject *)>;

    bool Active() const { return m_active; }
    void SetActive(bool v);
    const QString &ServiceName() const { return m_name; }
    void SetServiceName(const QString &name);
    TCompareGridServiceDrawMode DrawMode() const { return m_drawMode; }
    void SetDrawMode(TCompareGridServiceDrawMode m);
    TCompareGridServiceType ServiceType() const { return m_type; }
    // Applies the type's presets.
    void SetServiceType(TCompareGridServiceType t);
    bool HasColumn() const { return m_hasColumn; }
    void SetHasColumn(bool v);
    int ColumnWidth() const { return m_width; }
    void SetColumnWidth(int w);
    TCompareGridColumnWidthMode ColumnWidthMode() const { return m_widthMode; }
    void SetColumnWidthMode(TCompareGridColumnWidthMode m);
    TCompareGridServiceColumnPosition ColumnPosition() const { return m_position; }
    void SetColumnPosition(TCompareGridServiceColumnPosition p);
    const QList<QPixmap> &Images() const { return m_images; }
    void SetImages(const QList<QPixmap> &images);
    // Keys are a Qt key combined with its modifiers; 0 for none. A key another service holds
    // is refused with a message and the old key kept.
    int KeyPrimary() const { return m_keyPrimary; }
    void SetKeyPrimary(int key);
    int KeySecondary() const { return m_keySecondary; }
    void SetKeySecondary(int key);
    int Index() const;

    ActionEvent OnPrimary;
    ActionEvent OnSecondary;
    std::function<void(TADCompareObject *, QString &)> OnText;
    std::function<void(TADCompareObject *, int &)> OnImage;
    std::function<void(TADCompareObject *, QPainter *, const QRect &)> OnOwnerDraw;

    void PrimaryAction(TADCompareObject *obj);
    void SecondaryAction(TADCompareObject *obj);
    // The glyph index of a glyph mode, -1 for the other modes.
    int GlyphIndex(TADCompareObject *obj) const;
    // What the cell shows as text (the fallback glyph of a glyph mode).
    QString CellText(TADCompareObject *obj) const;
    void DrawCell(QPainter *painter, const QRect &rect, TADCompareObject *obj) const;

private:
    friend class TADECompareGrid;
    explicit TADECompareGridService(TADECompareGrid *grid);
    void Changed();

    TADECompareGrid *m_grid;
    bool m_active = false;
    QString m_name;
    TCompareGridServiceDrawMode m_drawMode = smCustomText;
    TCompareGridServiceType m_type = stCustom;
    bool m_hasColumn = false;
    int m_width = 0;
    TCompareGridColumnWidthMode m_widthMode = cwFixed;
    TCompareGridServiceColumnPosition m_position = scBeforeObjects;
    QList<QPixmap> m_images;
    int m_keyPrimary = 0;
    int m_keySecondary = 0;
};

// A companion that follows the grid's filter and services (the filter bar is one).
class TADECompareGridBridge
{
public:
    explicit TADECompareGridBridge(TADECompareGrid *grid = nullptr);
    virtual ~TADECompareGridBridge();
    virtual void VisibleRowsChanged() {}
    virtual void ServicesChanged() {}
    void SetCompareGrid(TADECompareGrid *grid);
    TADECompareGrid *CompareGrid() const { return m_grid; }

private:
    friend class TADECompareGrid;
    TADECompareGrid *m_grid = nullptr;
};

struct TCompareGridColumn
{
    TADECompareGridService *Service = nullptr;
    int Kind = 0;       // 0 left object, 1 right object, 2 service
    int DataField = -1; // the logical field shown, -1 for the whole object
    int Order = 0;
};

class TADECompareGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TADECompareGrid(QWidget *parent = nullptr);
    ~TADECompareGrid() override;

    TADECompareGridService *AddService();
    void RemoveService(TADECompareGridService *service);
    int ServiceCount() const { return int(m_services.size()); }
    TADECompareGridService *Service(int i) const { return m_services[size_t(i)].get(); }
    TADECompareGridService *FindByShortCut(int key, bool &secondary) const;
    TADECompareGridService *FindByType(TCompareGridServiceType type) const;
    bool CheckShortCut(TADECompareGridService *service, int key);
    void HandleShortCut(int key);

    void SetCompareObject(TADCompareObject *root);
    TADCompareObject *CompareObject() const { return m_root; }
    TADCompareObject *CurrentCompareObject() const;
    TADCompareObject *RowObject(int row) const;
    void Clear();
    const TADCompareResults &VisibleRows() const { return m_visibleRows; }
    void SetVisibleRows(const TADCompareResults &rows);
    TCompareGridColumnMode ColumnMode() const { return m_columnMode; }
    void SetColumnMode(TCompareGridColumnMode mode);
    void ServicesChanged();
    bool Showing() const { return m_showing; }
    const QList<TCompareGridColumn> &GridColumns() const { return m_columns; }
    const QList<int> &VisibleRowMap() const { return m_rowMap; }

    TADECaption EmptyGridMessage;
    std::function<QList<int>()> OnGetDataColumns;
    // Own drawing of an object cell; answer false to leave it to the grid.
    std::function<bool(QPainter *, const QRect &, int col, int row, TADObject *, TADCompareObject *)> OnDrawCellObject;
    std::function<bool(QPainter *, const QRect &, int col, int row, TCustomDataObject *, TADObject *, TADCompareObject *)>
        OnDrawCellField;

    // What a cell shows as text; empty for a blank cell.
    QString CellText(int row, int col) const;
    void PaintCell(QPainter *painter, const QRect &rect, int row, int col) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TADECompareGridBridge;
    friend class TADECompareGridService;
    class Model;
    class Delegate;
    void RebuildColumns();
    void RebuildRows();
    void ApplyWidths();
    void Reset();

    std::vector<std::unique_ptr<TADECompareGridService>> m_services;
    TCompareGridColumnMode m_columnMode = cmOneColumn;
    TADCompareResults m_visibleRows;
    TADCompareObject *m_root = nullptr;
    bool m_showing = false;
    QList<TCompareGridColumn> m_columns;
    QList<int> m_rowMap;
    QList<TADECompareGridBridge *> m_bridges;
    Model *m_model;
    bool m_updating = false;
};

} // namespace ade
