#pragma once
// "Zárás dátum beállítás" (`TFrm_CloseDate`): the close date of a kind (customer and
// supplier invoices, stock, the whole module, the accounting period, the year), who set it
// and when, the history of its changes or, for the accounting period, the VAT periods of
// its year; and setting a new date. Moving a customer or supplier invoice close date also
// closes or reopens the VAT period it reaches. The session's copies of the dates and those
// of the accounting data module follow every change.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TFrm_CloseDate : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_CloseDate(QWidget *owner);
    ~TFrm_CloseDate() override;

    // The radio item of a close-date kind and back (kind 5, the VAT date, has no item): -1 / 0
    // for none.
    static int ItemOfKind(int kind);
    static int KindOfItem(int item);
    // The colour of a VAT list row (invalid: none).
    static QColor VatRowColour(int revisionsNeeded, const QString &taxHeadName, const QString &status,
                               int revisions);

    // The numbers of the tray documents dated up to the day that wait for booking: on the
    // staging tray, or taken over and not yet booked.
    static QStringList WaitingTrayDocuments(const QDate &upTo);

    void SelectItem(int item);
    void ZGroup_datetypeClick();
    void Chk_logenabledClick();
    void CloseDate();
    void Btn_OKClick();

    int Kind() const { return m_kind; }
    QDate MaxDate() const { return m_maxdate; }
    QDate OldDate() const;
    int HistoryCount() const;
    int VatPeriodCount() const;
    bool VatListShown() const;

    QList<QRadioButton *> items;
    QButtonGroup *ZGroup_datetype = nullptr;
    QLabel *Lab_Main = nullptr, *lowerCaption = nullptr;
    TZDateEdit *Dedit_Old_cdate = nullptr, *Dedit_New_cdate = nullptr, *vat_date = nullptr;
    QLineEdit *Dedit_last_modedate = nullptr, *E_Last_modename = nullptr;
    QCheckBox *Chk_logenabled = nullptr;
    TZcxGrid *Grid_log = nullptr, *DBG_zarasok = nullptr, *cxGrid1 = nullptr;
    QWidget *vatPanel = nullptr;
    TZcxGridDBTableView *logView = nullptr, *vatView = nullptr, *kindView = nullptr;
    TZButton *Btn_OK = nullptr, *Btn_Cancel = nullptr;

private:
    // The VAT period steps of a new date of kind 1 or 2; false when the action ends there.
    bool vatPeriodSteps(const QDate &oldDate, const QDate &newDate);
    QString update(const QString &method, const QList<QPair<QString, QVariant>> &values);
    void loadVatPeriods(int year);
    void refresh();
    int m_kind = 1;
    QDate m_maxdate;
    std::unique_ptr<TZRpcClientDBDataset> m_kindData, m_history, m_vatPeriods, m_kinds;
    std::unique_ptr<TDataSource> m_historySource, m_vatSource, m_kindsSource;
};

// Needs "konyvfunc_zaras_datum_fut" or "konyvfunc_zaras_datum_edit" (silently) and a kind 1 to
// 4; shows the window modally on that kind. Always false.
bool ShowCloseDates(int kind, QWidget *owner = nullptr);

void RegisterCloseDateWindow();
