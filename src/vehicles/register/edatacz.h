#pragma once
// The Czech vehicle register's data of a vehicle: the register's values beside the
// vehicle's own, the ones the user ticks saved through the server's interface or handed
// to the vehicle window. The captions are Czech, as the Czech installations use them.

#include "controls/zform.h"

#include <QVariantMap>

#include <memory>

class QCheckBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGridDBTableView;
class TZDateTimeEdit;
class TZMemTable;

class TedataCZ_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TedataCZ_frm(QWidget *owner = nullptr);
    ~TedataCZ_frm() override;

    QLineEdit *e_vin = nullptr, *deLastCheck = nullptr;
    QCheckBox *chk_only_used = nullptr;
    TZButton *btn_load = nullptr, *btn_save = nullptr, *btn_close = nullptr;
    TZcxGridDBTableView *db_items = nullptr;

    // -1 nothing loaded, 0 loaded, above 0 the id the last save returned.
    int Result = -1;

    void btn_loadClick();
    // fromButton: a successful save loads again.
    void btn_saveClick(bool fromButton);
    // The rows, in their order (all of them, whatever the filter shows).
    QList<QVariantMap> Rows() const;
    TZMemTable *Items() const { return m_items.get(); }

private:
    void applyFilter();
    void updateSave();

    std::unique_ptr<TZMemTable> m_items;
    std::unique_ptr<TDataSource> m_source;
};

// The window for a VIN with load and save; its result.
int ShowEdataCZ(const QString &vin);
// Loads and saves without showing the window; its result.
int SaveEdataCZSilently(const QString &vin);
// The window as a chooser: on OK the rows of the grid.
bool ChooseEdataCZValues(const QString &vin, QList<QVariantMap> &rows);

// A number of the register's text: "." is the decimal point, of "a/b" the first part
// unless it is empty or 0, rounded to the decimals; an unreadable text gives 0.
double ParseEdataNumber(const QString &text, int decimals);
