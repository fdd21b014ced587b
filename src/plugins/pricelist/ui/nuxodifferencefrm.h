#pragma once
// The difference window: the children of a compare object (the vehicles of two price lists, or
// the assigned features of two versions of one vehicle) in a compare grid, an information frame
// for each side above it and the result filter below it. A mode object decides what the head
// shows, which rows are visible and what a double click on a row does.

#include "controls/zform.h"

#include <QList>
#include <QPixmap>
#include <QString>

namespace ade {
class TADCompareObject;
class TADECompareGrid;
class TADECompareGridService;
class TADECompareGridVisualControl;
class TADEBaseObjectFrame;
class TADObject;
} // namespace ade

class QFrame;

namespace nuxo {

class TDifferenceFrm;
class TVehicle;
class TVchAsgFeature;

class TDifferFrmMode
{
public:
    virtual ~TDifferFrmMode() = default;
    virtual void ShowHeader(TDifferenceFrm *window) = 0;
    virtual void RowDoubleClick(ade::TADCompareObject *row) = 0;
    virtual QList<int> GetDataColumns() = 0;
    virtual void ApplyRowFilter(ade::TADECompareGrid *grid) = 0;
};

// The vehicles of two price lists; a double click opens the features of the vehicle.
class TVehicleListDFMode : public TDifferFrmMode
{
public:
    void ShowHeader(TDifferenceFrm *window) override;
    void RowDoubleClick(ade::TADCompareObject *row) override;
    QList<int> GetDataColumns() override;
    void ApplyRowFilter(ade::TADECompareGrid *grid) override;
};

// The assigned features of one vehicle in both lists.
class TVehicleFeatDFMode : public TDifferFrmMode
{
public:
    void ShowHeader(TDifferenceFrm *window) override;
    void RowDoubleClick(ade::TADCompareObject *) override {}
    QList<int> GetDataColumns() override;
    void ApplyRowFilter(ade::TADECompareGrid *grid) override;
};

// One value drawn in an object cell: its label column and line, the field result that
// chooses the differing or the equal font, and the texts.
struct TDiffValue
{
    int Column = 0, Line = 0, Flag = 0;
    QString Label, Value;
    bool operator==(const TDiffValue &) const = default;
};
QList<TDiffValue> VehicleDiffValues(TVehicle *vehicle);
QList<TDiffValue> FeatureDiffValues(TVchAsgFeature *feature);

class TDifferenceFrm : public TZForm
{
    Q_OBJECT
public:
    explicit TDifferenceFrm(QWidget *owner = nullptr);

    void SetMode(TDifferFrmMode *mode) { m_mode = mode; }
    TDifferFrmMode *Mode() const { return m_mode; }
    void SetCompareObject(ade::TADCompareObject *root);

    ade::TADECompareGrid *CmpGrid() const { return m_grid; }
    ade::TADECompareGridVisualControl *FilterBar() const { return m_bar; }
    ade::TADEBaseObjectFrame *SourceInfo() const { return m_sourceInfo; }
    ade::TADEBaseObjectFrame *TargetInfo() const { return m_targetInfo; }
    QFrame *HeadPanel() const { return m_head; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool DrawCellObject(QPainter *painter, const QRect &rect, ade::TADObject *obj, ade::TADCompareObject *row);

    TDifferFrmMode *m_mode = nullptr;
    QFrame *m_head = nullptr;
    QFrame *m_leftInfo = nullptr;
    QFrame *m_rightInfo = nullptr;
    ade::TADEBaseObjectFrame *m_sourceInfo = nullptr;
    ade::TADEBaseObjectFrame *m_targetInfo = nullptr;
    ade::TADECompareGrid *m_grid = nullptr;
    ade::TADECompareGridVisualControl *m_bar = nullptr;
};

// The five sync pictures of a comparison (equal, variant, differ, left only, right only), 32 by 32.
QList<QPixmap> CompareSyncImages();
// A column of those pictures between the grid's objects.
ade::TADECompareGridService *AddSyncIconsService(ade::TADECompareGrid *grid);

// Shows root's children in a modal difference window run by mode; the caller owns the mode.
void ShowDifferenceWindow(TDifferFrmMode *mode, ade::TADCompareObject *root);

} // namespace nuxo
