#pragma once
// The prefix chooser (`TPrefix_chose_frm`, "Prefix chose"): before a voucher is made,
// the prefixes that fit it and that the user may use are listed and one is chosen;
// its text is returned with the types the prefix carries. A single fitting prefix is
// taken without showing the window; none shows why.
//
// Every voucher window goes through ChoosePrefixEx or one of its wrappers.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QWidget;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

namespace qiro {
class LookupChoice;
class CheckComboAccess;
} // namespace qiro

// What the caller asks for. Numbers of 0 (or below) and lists that are empty, "()",
// "(0)" or begin with a minus sign set no condition; lists are written with their
// parentheses, e.g. "(3,6,4,12)".
struct TPrefixFilter
{
    int prefixGroup = 0, direction = 0, workType = 0, carOrigin = 0;
    QString invoiceTypes, movementTypes, payTypes, internalVoucherTypes, orderTypes;
    int negotiationItemType = 0;
    bool receiptOnly = false, withItemsOnly = false, tenderPrefixes = false;
    bool internalInvoicesOnly = false, externalInvoicesOnly = false, showSite = false;
    const qiro::LookupChoice *brandLookup = nullptr;
    const qiro::CheckComboAccess *brandChecks = nullptr;
    const qiro::LookupChoice *siteLookup = nullptr;
    const qiro::CheckComboAccess *siteChecks = nullptr;
    int initialPrefix = 0;
};

// The chosen prefix's settings.
struct TPrefixChoice
{
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0, internalVoucherType = 0, orderType = 0;
    QString receiptPrefix;
    bool autoprint = false;
};

class TPrefix_chose_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TPrefix_chose_frm(QWidget *owner = nullptr);
    ~TPrefix_chose_frm() override;

    QWidget *p_site = nullptr;
    QComboBox *dbc_site = nullptr;
    // Shown instead of dbc_site when the caller hands over a multi-choice site selector.
    TZDBCheckComboBox *DBCh_site = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *BitBtn5 = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_p;

    TPrefixFilter filter;
    bool settingUp = true;

    // The two built lines of the query: the rights condition and the filters.
    QString RightsCondition() const;
    QString FilterConditions() const;
    // Runs the query; the number of rows.
    int re_fresh();
    void dbc_siteKeyValueChanged();
    void tvDblClick();
    // The focused row's settings and its prefix text.
    QString CurrentChoice(TPrefixChoice &choice) const;
    // The sites of the selector (id, name); the session's own site first chosen.
    void FillSites(int siteId);
    // The user's sites in DBCh_site, those checked in the caller's selector checked.
    void FillSiteChecks(const qiro::CheckComboAccess &callerChecks);

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<TDataSource> m_source;
};

// Whether a filter value sets a condition (see TPrefixFilter).
bool PrefixFilterValueSet(const QString &value);

// The chosen prefix text, or empty (then choice is left as it was). choice.prefixId
// on entry is the prefix to focus first.
QString ChoosePrefixEx(const TPrefixFilter &filter, TPrefixChoice &choice);

// The wrappers the voucher windows use.
QString ChoosePrefix(int prefixGroup, int direction, int invoiceType, int orderType, int workType,
                     const QString &movementTypes, const QString &payTypes, int &prefixId, int &movementType,
                     int &payType, int &invoiceTypeOut, const qiro::LookupChoice *brandLookup = nullptr,
                     const qiro::CheckComboAccess *brandChecks = nullptr,
                     const qiro::LookupChoice *siteLookup = nullptr,
                     const qiro::CheckComboAccess *siteChecks = nullptr, bool tenderPrefixes = false,
                     bool internalInvoicesOnly = false, bool externalInvoicesOnly = false, bool showSite = false);
QString ChoosePrefixSimple(int prefixGroup, int direction, int workType, const QString &invoiceTypes,
                           const QString &movementTypes, const QString &payTypes, const QString &orderTypes,
                           int &prefixId, int &movementType, int &payType, int &invoiceType, int &orderType);
QString ChoosePrefixForInvTypes(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                                int &movementType, int &payType, int &invoiceType, QString &receiptPrefix);
QString ChoosePrefixWithItems(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                              int &movementType, int &payType, int &invoiceType, QString &receiptPrefix,
                              bool internalInvoicesOnly, bool externalInvoicesOnly, bool showSite);
QString ChooseReceiptPrefix(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                            int &movementType, int &payType, int &invoiceType, QString &receiptPrefix,
                            bool receiptOnly);
QString ChooseInternalVoucherPrefix(int direction, const QString &internalVoucherTypes, int &prefixId,
                                    int &internalVoucherType);
QString ChooseNegotiationPrefix(int prefixGroup, int negotiationItemType, int &prefixId);
QString ChoosePrefixForSite(int prefixGroup, int direction, int &prefixId, bool internalInvoicesOnly,
                            bool externalInvoicesOnly, const qiro::LookupChoice *siteLookup);
// The invoice types of a direction (1 incoming, 2 outgoing) as a list, e.g. "(3,6,4,12,14)".
QString InvoiceTypesOfDirection(int direction, bool depositWithVat, int systemType);
QString ChooseInvoicePrefixByDirection(int direction, bool internalInvoicesOnly, bool externalInvoicesOnly);
