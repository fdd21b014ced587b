#pragma once
// Invoice footers (`Tfooters_frm`, "Footers"): the text printed at the end of a voucher,
// one per language and combination of keys (prefix group and prefix, customer type,
// payment type, export direction, article group, user statistical code, brand and,
// for quotations and repair orders, whether the voucher is a quotation). The window
// shows the footer of the combination chosen in its filters and lets a user with the
// right "inv_footer" create, change or delete it; the voucher output reads the same
// footer through InvoiceFooterText.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TZRpcClientDBSession;

// A combination of footer keys; 0 (or empty) keys are the footers without that key.
struct TInvoiceFooterKeys
{
    int lang = 0, payType = 0, custype = 0, prefix = 0, prefixGroup = 0, brand = 0, exportType = 0, artgroup = 0,
        statcode = 0;
    // Only when the quotation box is shown: true for quotation footers.
    bool tenderTested = false, tender = false;
    // The brand is tested only where brands are shown.
    bool brandTested = false;
};

struct TInvoiceFooter
{
    int id = 0;
    QString text;
};

// The footer of exactly that combination (id 0 when there is none). A prefix given
// leaves the prefix group untested; without one the prefix group is tested.
TInvoiceFooter InvoiceFooterText(TZRpcClientDBSession *session, const TInvoiceFooterKeys &keys);

class Tfooters_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfooters_frm(QWidget *owner = nullptr);

    QLabel *l_brands = nullptr;
    QComboBox *dbc_brands = nullptr, *dbcb_prefix_group = nullptr, *lcbx_prefix = nullptr, *lcbx_custype = nullptr,
              *lcbx_paytype = nullptr, *dbc_export_type = nullptr, *dbc_artgroup = nullptr,
              *dbc_statcodetype = nullptr, *dbc_statcode = nullptr;
    QGroupBox *Rg_footermode = nullptr;
    QRadioButton *rb_mode[6] = {};
    QCheckBox *chk_wkf_tender = nullptr;
    QPlainTextEdit *memo = nullptr;
    QPushButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_exit = nullptr,
                *b_log = nullptr, *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int footerId = 0;
    bool isNew = false, editing = false;

    int Mode() const;
    void rg_footermodeClick();
    void dbcb_prefix_groupKeyValueChanged();
    void dbc_statcodetypeKeyValueChanged();
    void refresh();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    bool btn_OkClick();
    void btn_CancelClick();
    void b_logClick();
    // The keys of the filters as the window tests them.
    TInvoiceFooterKeys Keys() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void panel_visible(bool on);
    void reloadPrefixes();
    QList<QComboBox *> keyCombos() const;
    void showRow(QComboBox *combo, bool on);
    TZRpcClientDBSession *m_session = nullptr;
    bool m_loading = false;
    QString m_prefixParams;
};
