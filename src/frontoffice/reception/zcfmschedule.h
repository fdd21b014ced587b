#pragma once
// "Ügyfél megrendelések tervezése": the appointment slots of one service type on one day,
// each with its workplace, worker, customer and vehicle data and the capacity it takes of
// each capacity type, the day's capacity summary and its memo. Slots are edited under
// record locks and only what changed since they were read is written back.

#include "controls/zform.h"
#include "frontoffice/core/zcfmslots.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QSet>

#include <memory>

class QAction;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZcxDateNavigator;
struct TZCFMScheduleAt;

class TZCFM_schedule_frm : public TZForm
{
    Q_OBJECT
public:
    // A preset opening (from the planning board) leaves the notification marks as the saved
    // layout shows them.
    explicit TZCFM_schedule_frm(QWidget *owner = nullptr, bool presetOpening = false);
    ~TZCFM_schedule_frm() override;

    void InitScheduleWindow();
    void LoadServiceType();
    void LoadCapacities();
    void LoadSlots();
    bool CheckCapacitiesSet();
    void UpdateControls();
    bool LockCurrentSlot();
    void UnlockSlots();

    void btn_editClick();
    void btn_delClick();
    void btn_move_scheduleClick();
    void btn_saveClick();
    void btn_cancelClick();

    bool EditMode() const { return m_editMode; }
    bool MoveMode() const { return m_moveMode; }
    int ServiceTypeId() const;
    QDate Day() const;
    void SetDay(const QDate &day);
    // The slot of a queue id focused; false when the day has none.
    bool FocusSlot(int queueId);
    int CurrentQueueId() const { return m_currentQueue; }
    // The slot's appointment message by e-mail or ZIZ, when its mark asks for one; the
    // automatic form (Save) skips a slot already told without asking. True when sent.
    bool SendSlotNotification(int queueId, bool email, bool automatic);
    // A slot's value as the window holds it.
    QVariant SlotValue(int queueId, const QString &field) const;

    // The header's vehicle: the chooser with the typed plate, then the vehicle's payer
    // and owner shown; an empty panel when none was chosen.
    void e_licplateNumButtonClick();
    void e_licplateNumChange();
    void ClearVehiclePanel();
    int ChosenCarId() const { return m_carId; }
    // The focused slot filled from the vehicle of a plate or VIN.
    void FillSlotFromVehicle(const QString &plateOrVin);
    // The focused slot's repair order opened, or a new one made (from its booking when it
    // has one) and linked to the slot.
    void btn_workformClick();
    // The workshop planning board booking the focused slot's vehicle.
    void btn_workersClick();
    // The default mail program with the payer's and owner's addresses.
    void sb_cus_emailClick();
    // The text of the mail the payer button opens.
    QString PayerMailUrl() const;
    // The preset opening: the day and service type, then the slot of the queue id, else
    // the customer memo kept for the first slot edited and the plate searched.
    void PresetAt(int queueId, const QString &plate, const QString &customerMemo, const QDate &day, int serviceType);
    void SetOpenedFromMenu(bool value) { m_fromMenu = value; }
    QString PendingMemo() const { return m_pendingMemo; }
    // The day's capacity of a type: total, used and free.
    struct TCapacityRow
    {
        int id = 0;
        QString name;
        double full = 0, used = 0, free = 0, otherUsed = 0;
    };
    QList<TCapacityRow> Capacities() const { return m_capacity; }
    QList<qiro::frontoffice::TCapacityColumn> CapacityTypes() const { return m_types; }

    QComboBox *cb_service_type = nullptr;
    TZDateEdit *de_date = nullptr;
    // Only slots booked before this day, when one is set.
    TZDateEdit *de_create_before = nullptr;
    TZcxDateNavigator *cx_DateNavigator = nullptr;
    QCheckBox *chk_no_empty_rows = nullptr;
    TZButton *btn_refresh = nullptr, *btn_search = nullptr, *btn_generate = nullptr, *btn_capacity_edit = nullptr,
             *btn_change_terminals = nullptr, *btn_edit = nullptr, *btn_move_schedule = nullptr, *btn_del = nullptr,
             *btn_save = nullptr, *btn_cancel = nullptr, *btn_call = nullptr, *btn_close = nullptr,
             *btn_print = nullptr, *btn_log = nullptr;
    QWidget *pnl_slots = nullptr;
    TZcxGrid *cxg_plan = nullptr;
    TZcxGridDBBandedTableView *cxg_planTV1 = nullptr;
    QTableWidget *cxg_kapacity = nullptr;
    QPlainTextEdit *de_date_memo = nullptr;
    QAction *m_send_ziz = nullptr, *m_send_email = nullptr, *m_show_messages = nullptr;
    TZButton *btn_workform = nullptr, *btn_workers = nullptr;

    // The header panel "Jármű".
    QGroupBox *gb_car = nullptr, *gb_payer = nullptr, *gb_owner = nullptr;
    TZComboEdit *e_licplateNum = nullptr;
    QLineEdit *ecardesc = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr;
    QPlainTextEdit *m_payer = nullptr, *m_owner = nullptr;
    TZButton *ce_payer_vip = nullptr, *ce_owner_vip = nullptr, *btn_payer_memo = nullptr, *btn_owner_memo = nullptr,
             *sb_cus_email = nullptr;
    QCheckBox *chk_payer_problematic = nullptr, *chk_owner_problematic = nullptr, *chk_payer_lcv = nullptr,
              *chk_owner_lcv = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QVariantMap slotRow(int position) const;
    int positionOf(int queueId) const;
    void setSlotValue(int position, const QString &field, const QVariant &value);
    void buildView();
    void storeDimensions();
    void applySlotEditing();
    void capacityCellChanged(const QString &field);
    void contactCellChanged(const QString &field);
    void focusSlotCell(const QString &field);
    void refreshSummary();
    void showCapacities();
    QString serviceTypeName() const;
    int lcvType() const;
    void buildVehiclePanel(QWidget *parent);
    void showVehiclePanel(int carId);
    void setMemoButton(TZButton *button, const QString &memo);
    void showPartnerMemo(bool payer);
    void plateCellChanged();
    void applyPendingMemo();
    void linkWorkform(int workOrderId);
    bool markShown(const char *field) const;

    bool m_loading = false, m_editMode = false, m_moveMode = false, m_memoChanged = false, m_locked = false;
    int m_moveSource = 0, m_currentQueue = 0, m_memoId = 0;
    bool m_checkingCapacity = false, m_dimensionsStored = false, m_showZiz = false, m_showEmail = false;
    bool m_switchMarks = true, m_fromMenu = false, m_planWorkersAfterSave = false, m_fillingPanel = false;
    int m_carId = 0;
    QString m_payerMemo, m_ownerMemo, m_pendingMemo;
    QList<int> m_lockList;
    QList<qiro::frontoffice::TCapacityColumn> m_types;
    QList<int> m_typeLimits;
    // The entries of the lookup columns by field name.
    QHash<QString, QList<QPair<QVariant, QString>>> m_lookups;
    QList<TCapacityRow> m_capacity;
    qiro::frontoffice::TSlotColours m_colours;
    std::unique_ptr<TZMemTable> mem_datas;
    std::unique_ptr<TDataSource> ds_datas;
};

void ShowZCFMSchedule(QWidget *owner = nullptr);
// The planner opened at a queue item, day and service type (the first given), from the
// workshop planning board.
void ShowZCFMScheduleAt(const TZCFMScheduleAt &request);
