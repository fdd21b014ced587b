#pragma once
// The rental availability calendar: every asset a row, every shown day a column under its
// month's band; lends as bars from the second half of their first day to
// the first half of their last, in their state's colour, collisions red and periods of
// unavailability black. A selected run of days starts an unavailability period or, in
// choose mode, gives back the asset and the period.

#include "controls/zform.h"
#include "fleet/core/calmatrix.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QFontMetrics>
#include <QVariantMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TZComboEdit;
class TZDateEdit;
class TZcxTimeEdit;

namespace qiro::fleet {

// The asset columns before the days: name, plate, model and the usage of the shown period.
inline constexpr int kCalAssetColumns = 4;

// The name of a day's month and, where the band is wide enough, its year: "szeptember
// 2027", else "szeptember", else "2027.09.", else "09." (the widest that fits the band's
// width in the font's pixels).
QString CalBandCaption(const QDate &day, int width, const QFontMetrics &metrics);

class TCalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Reset(const QList<QVariantMap> &assets, const QDate &start, int days,
               const QList<QList<TCalCell>> &cells);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const TCalCell *Cell(int row, int column) const;
    QVariantMap Asset(int row) const { return m_assets.value(row); }
    QDate Start() const { return m_start; }
    // Assets with an overdue lend get a yellow background in their own columns.
    void SetMarkDelayed(bool on) { m_markDelayed = on; }

private:
    bool m_markDelayed = false;
    QList<QVariantMap> m_assets;
    QDate m_start;
    int m_days = 0;
    QList<QList<TCalCell>> m_cells;
};

class Tfa_cal : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_cal(bool choosing, QWidget *owner = nullptr);
    ~Tfa_cal() override;

    // Checks the group (all when 0) and sets the shown period around the dates.
    void InitCalendar(int groupId, const QDate &start, const QDate &end);
    void BuildCalendar();
    // The selection as asset and days; false (with the message) when it is not one run of
    // days of one row.
    bool TakeSelection(int &assetId, QDate &start, QDate &end);
    // The lend of the focused cell shown in the lend panel (0: none).
    int CurrentLendId() const { return m_currentLend; }
    void btn_nextLendClick();
    void btn_newClick();

    // Search: contract number from its beginning, customer, brand; assets free over a period.
    QLineEdit *contract_id = nullptr;
    TZComboEdit *cbe_s_customer = nullptr, *TBrand = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr, *de_free_from = nullptr, *de_free_to = nullptr;
    TZcxTimeEdit *dp_free_from = nullptr, *dp_free_to = nullptr;
    QPushButton *btn_set_date = nullptr, *btn_set_free_date = nullptr, *btn_print = nullptr;
    QCheckBox *chk_not_released = nullptr, *chk_mark_delayed = nullptr;
    // Order of the assets: name, plate, model, usage.
    QRadioButton *rb_sort[4] = {};
    QCheckBox *chk_state[8] = {};
    QListWidget *lst_groups = nullptr;
    QCheckBox *chk_not_valid = nullptr, *chk_other_sites = nullptr, *cb_filter_not_empty = nullptr;
    QPushButton *btn_refresh = nullptr, *btn_set_all = nullptr, *btn_unset_all = nullptr;
    QTableView *grid = nullptr;
    TCalModel *model = nullptr;
    QLabel *l_contract = nullptr, *l_state = nullptr, *l_group = nullptr, *l_asset = nullptr,
           *l_plate = nullptr, *l_customer = nullptr, *l_driver = nullptr, *l_start = nullptr,
           *l_end = nullptr, *l_memo = nullptr;
    // The addresses of the lend's customer and driver.
    QPlainTextEdit *memo_customer = nullptr, *memo_driver = nullptr;
    QPushButton *btn_new = nullptr, *btn_next = nullptr, *btn_new_to_existing = nullptr,
                *btn_disposal = nullptr, *btn_asset = nullptr, *btn_close = nullptr;

    // The choice of choose mode.
    bool chosen = false;
    int chosenAsset = 0;
    QDate chosenStart, chosenEnd;

private:
    void focusCell(const QModelIndex &index);
    void showLend(int lendId);
    QList<int> checkedGroups() const;
    void chooseCustomer();
    void chooseBrand();

    bool m_choosing = false;
    bool m_busy = false;
    int m_currentLend = 0;
    int m_preset = 0;
    QList<QVariantMap> m_lends;
};

// The calendar from the menu.
void ShowRentalCalendar();
// Choose mode: true with the asset and the first and last day of the selection.
bool ChooseFromCalendar(QDate &start, QDate &end, int assetGroupId, bool newToExistingAllowed, int &assetId,
                        QWidget *owner = nullptr);

} // namespace qiro::fleet
