#pragma once
// A list window of one period: the two dates under their caption with the interval
// button (a date typed by hand drops the remembered preset), one filter box, "Search",
// the grid with its saved layout, one action and the exit. Both dates are required.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

struct TYrcPeriodLogSetup
{
    const char *name;
    int titleId;
    const char *title;
    int boxTextId;
    const char *boxText;
    const char *layout;
    QList<qiro::masterdata::TRegisterColumn> columns;
    const char *actionName;
    int actionTextId;
    const char *actionText;
};

class TYrcPeriodLogForm : public TZForm
{
    Q_OBJECT
public:
    TYrcPeriodLogForm(const TYrcPeriodLogSetup &setup, QWidget *owner);
    ~TYrcPeriodLogForm() override;

    QLabel *lInterval = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btnInterval = nullptr, *b_search = nullptr, *btn_exit = nullptr, *btn_action = nullptr;
    QCheckBox *cbx_sended_to = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *q_data() const { return m_rows.get(); }
    int Preset() const { return m_preset; }

protected:
    // Both dates from the interval preset, which the window then remembers.
    void ApplyPreset(int preset);
    // False (told, the editor focused) while a date is missing.
    bool DatesGiven();
    // pdate_from and pdate_to as "yyyy-mm-dd", and the box's flag under its name.
    QVariant PeriodDocument(const char *boxParam, const QString &ticked, const QString &unticked) const;
    void ShowRows(const QVariant &rows);
    // Every way out (its exit button, Escape, the close box) keeps the size and layout.
    void done(int result) override;
    int m_preset = -1;
    bool m_settingPeriod = false;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;

private:
    QString m_layout;
    std::unique_ptr<TDataSource> m_source;
};
