#pragma once
// The pages of the voucher kinds on the prefix editor's data page: one page per prefix
// group (quotation, order, invoice, delivery note, stock voucher, repair order,
// internal voucher, docketing, payment reminder, vehicle negotiation, letters, cash
// desk) showing the fields of the prefix record that kind uses, the copy texts printed
// on its copies and the items (the prefixes and booking codes of the vouchers a
// voucher of the series gives rise to). Only the page of the prefix's group is read
// and written; what a page does not show is written empty or off.

#include "documents/formats/formatcalls.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TZRpcClientDBSession;
namespace qiro {
class CheckComboAccess;
}

// One item of a prefix: its type (temporary-voucher type, repair-order pay type or
// vehicle-negotiation item type), the prefix its vouchers are numbered with and the
// booking code they take.
struct TPrefix_item_rec
{
    int itemType = 0, itemPrefixId = 0, bookId = 0;
    QString itemPrefixText, bookCode;
};

// Where a page asks the user for an item's prefix or booking code; the editor passes
// the prefix chooser, tests may pass their own.
struct TPrefixItemChoosers
{
    // The chosen prefix id (0: none) for the filter's group, direction and types.
    std::function<int(int group, int direction, const QString &invoiceTypes, const QString &movementTypes,
                      const QString &payTypes, const QString &internalVoucherTypes, const QString &orderTypes,
                      QString &prefixText)>
        prefix;
    // The chosen booking code id (0: none) of a kind and direction.
    std::function<int(int kind, int direction, QString &code)> bookingCode;
};

class TPrefixKindPage : public QWidget
{
    Q_OBJECT
public:
    TPrefixKindPage(int group, const QString &kind, const QString &caption, QWidget *parent = nullptr);

    const int group;
    const QString kind;

    QGroupBox *box = nullptr;
    QLineEdit *eb_prefix = nullptr, *eb_description = nullptr;
    QSpinBox *ce_ser_length = nullptr;
    QWidget *directionBox = nullptr;
    QRadioButton *rb_in = nullptr, *rb_out = nullptr;
    QListWidget *dbc_brands = nullptr, *dbc_sites = nullptr;
    QComboBox *dbc_site = nullptr;
    QCheckBox *chk_gl_inv_encrypt_part = nullptr;
    // Copy texts.
    QGroupBox *gb_copy_text = nullptr;
    QListWidget *lb_copy_text = nullptr;
    QComboBox *dbcb_COPY_TEXT = nullptr;
    QPushButton *b_copytext_new = nullptr, *b_copytext_delete = nullptr, *b_copytext_up = nullptr,
                *b_copytext_down = nullptr, *b_copytext_ok = nullptr, *b_copytext_cancel = nullptr;
    // Prefix items.
    QGroupBox *gb_items = nullptr;
    QListWidget *clb_items = nullptr;
    QList<TPrefix_item_rec> items;

    // The control of a record column (upper case), or null when the page has none.
    QWidget *Field(const QString &column) const { return m_fields.value(column); }
    bool Shows(const QString &column) const;
    QCheckBox *Flag(const QString &column) const;
    QComboBox *Combo(const QString &column) const;

    void SetSession(TZRpcClientDBSession *session) { m_session = session; }
    void SetChoosers(const TPrefixItemChoosers &choosers) { m_choosers = choosers; }
    void SetPrefixLength(int length);
    // The page's brand and site lists as a chooser's filter (null on a page without them).
    const qiro::CheckComboAccess *BrandChecks() const { return m_brandChecks.get(); }
    const qiro::CheckComboAccess *SiteChecks() const { return m_siteChecks.get(); }

    // Empties every control.
    void clear_panel();
    // Fills the lists of the page (brands, sites, copy texts, the kind's lists).
    void init_combo();
    // The record's values onto the page; prefixId names the prefix's items.
    void data_to_panel(const QVariantMap &row, int prefixId);
    // The parameters of UPDATE_PREFIX from the page (all of them; pid and the language
    // are the caller's).
    TProcParams get_data_from_panel() const;
    // The kind's checks of saving: the message shown (empty when none) and the control
    // that gets the focus.
    QString CheckKind(QWidget *&focus) const;
    // The first required control of the page that is empty, or null.
    QWidget *MissingRequired() const;
    // Writes the items of the prefix (nothing for kinds without items).
    void write_items(int prefixId) const;
    void SetEditable(bool on);

    // Copy texts.
    void b_copytext_newClick();
    void b_copytext_okClick();
    void b_copytext_cancelClick();
    void b_copytext_deleteClick();
    void b_copytext_moveClick(int step);
    int get_copy_text_params(TProcParams &params) const;
    // Dependencies.
    void rb_inoutClick();
    void dbcb_inv_typeCloseUp();
    void itemClickCheck(QListWidgetItem *item);
    // The warranty partner from the customer chooser.
    void ChooseWarrantyPartner();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The add mode of the copy texts started (true) or ended (false).
    void CopyTextAdding(bool on);

private:
    int direction() const;
    void reloadDirectionLists();
    void reloadStockPrefixes();
    void reloadJobTypes(bool keepUnlisted);
    QString repairOrderBrand() const;
    void reloadLinkedPrefixes();
    void nullPriceFlags();
    // The invoice page's export captions name imports on an incoming series.
    void exportCaptions();
    void updateItemRow(int row);
    void loadItems(int prefixId);
    // loaded: the page was just filled from a stored prefix, not changed by the user.
    void typeDependencies(bool loaded = false);
    QList<QVariantMap> rows(const QString &sql, const TProcParams &params = {}) const;
    void fill(QComboBox *box, const QList<QVariantMap> &rows, bool keepUnlisted = true);
    std::shared_ptr<qiro::CheckComboAccess> m_brandChecks, m_siteChecks;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QWidget *> m_rows; // the row widget (label and control) of a column
    QList<QWidget *> m_required;
    TZRpcClientDBSession *m_session = nullptr;
    TPrefixItemChoosers m_choosers;
    int m_prefixId = 0;
    int m_bizt = 0;
    bool m_loading = false;
    bool m_editable = false;
};

// The page of a prefix group ("invoice" for 3, ...); groups without a page of their own
// get the common page.
QString PrefixKindOfGroup(int group);
