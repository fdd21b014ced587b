#pragma once
// For one document (an invoice, a repair order, a new- or used-vehicle order or a
// vehicle negotiation) a partner may forbid that the document, or the partner's data
// with it, reach the importer's data supply. One limitation record holds the two
// choices, a remark and the document it is about.

#include "controls/zform.h"
#include "shell/recordchoosers.h"

#include <QVariant>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TZButton;

// One document reference: its number as shown and its key (a guid text, or an id for
// the repair order and the negotiation).
using TPdpDocRef = TChosenRecord;

enum TPdpRefKind
{
    pdpInvoice = 0,
    pdpRepairOrder,
    pdpNewVehicle,
    pdpUsedVehicle,
    pdpNegotiation,
    pdpRefCount
};

// What the opener gives the window.
struct TImporterPdpLimitation
{
    int id = 0;
    QString guid;
    TPdpDocRef refs[pdpRefCount];
    QString memo;
    QString deleted;
    QString disableTransmission; // "Y", "N" or empty
    QString hideCustomerData;
};

// The choosers of the references: the invoice's is this area's own, the others those of
// the areas that keep the records (RecordChooserHook). An empty one shows "not available".
using TPdpRefChooser = std::function<bool(QWidget *owner, const QString &search, TPdpDocRef &chosen)>;
TPdpRefChooser &PdpRefChooserHook(TPdpRefKind kind);

class Timporter_pdp_limitation_show_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timporter_pdp_limitation_show_frm(QWidget *owner = nullptr);

    QWidget *p_data = nullptr;
    QRadioButton *rb_tr_yes = nullptr;
    QRadioButton *rb_tr_no = nullptr;
    QRadioButton *rb_hide_yes = nullptr;
    QRadioButton *rb_hide_no = nullptr;
    TZButton *b_tr_help = nullptr;
    TZButton *b_hide_help = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QTabWidget *pc_refs = nullptr;
    QLineEdit *e_ref[pdpRefCount] = {};
    TZButton *b_ref[pdpRefCount] = {};
    TZButton *b_log = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // Fills the window (opening steps) in mode 0 new, 1 modify, 2 view.
    void Load(const TImporterPdpLimitation &record, int mode);
    // Only the tabs of references with a key (all without any), the last of them active.
    void ApplyTabRule();
    void ChooseRef(int kind);
    void b_okClick();
    int RecordId() const { return m_id; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant m_key[pdpRefCount];
    int m_id = 0;
    QString m_guid;
    int m_mode = 0;
    bool m_loading = false;
};

// The limitation of the document named by the references (their texts and keys): opened
// in view mode with viewOnly or without the edit right, else to modify an existing record
// or make a new one. onlyWhenMissing: nothing opens when a record exists. True when a
// record was saved (its id then in savedId), or with onlyWhenMissing and a record.
bool ShowImporterPdpLimitation(const TPdpDocRef refs[pdpRefCount], bool onlyWhenMissing, bool viewOnly,
                               int *savedId = nullptr);

// The window over a record as given (its id 0 for a new one) in mode 0 new, 1 modify, 2
// view; without either right the two missing rights are told. True when it saved the record
// (its id then in savedId).
bool ShowImporterPdpLimitationDialog(const TImporterPdpLimitation &record, int mode, int *savedId = nullptr);

// Whether the limitation concerns the user for documents of the voucher prefix: a view or
// edit right, and the importer's interface says the prefix is covered. No message.
bool ImporterPdpLimitationVisible(const QString &prefix);
