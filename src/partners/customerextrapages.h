#pragma once
// The partner card's smaller pages: the message types the partner asked for
// ("Üzenetek", with the sent messages and the envelope), the partner's attachments
// ("Mellékletek") and the partner's identifiers in other systems ("Partner más
// rendszer azonosítók").

#include "partners/customerpages.h"

#include <functional>
#include <memory>

class Tattachment_frame_frm;

// "Üzenetek": each message type with whether the partner asked for it; a double click
// on "Enabled" switches the request while the card is being edited.
class TCusMessagesPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusMessagesPage(QWidget *parent = nullptr);
    ~TCusMessagesPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_ziz = nullptr;
    TZButton *btn_show_sended_messagae = nullptr, *btn_envelop1 = nullptr;
    TZRpcClientDBQuery *qr_ziz_enable() const { return m_query.get(); }

    // Switches the request of the focused type ("Enabled" column).
    void tv_zizCellDblClick();
    void btn_show_sended_messagaeClick();
    void btn_envelop1Click();

private:
    void reload();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// "Mellékletek": the attachments of the partner; new and changed ones only while the
// card is being edited.
class TCusAttachmentPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusAttachmentPage(QWidget *parent = nullptr);
    ~TCusAttachmentPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    Tattachment_frame_frm *attachment_frame = nullptr;
};

// "Partner más rendszer azonosítók": the partner's codes in other systems (the club's
// SAP codes where that interface is installed, then read only).
class TCusOuterCodesPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusOuterCodesPage(QWidget *parent = nullptr);
    ~TCusOuterCodesPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    QWidget *P_partner_outer = nullptr;
    TZcxGridDBTableView *tv_partner_outer = nullptr;
    TZButton *bt_partner_outer_new = nullptr, *bt_partner_outer_mod = nullptr;
    TZRpcClientDBQuery *q_partner_outer() const { return m_query.get(); }

    void LoadPartnerOuterCodes(int cusId);
    void bt_partner_outer_newClick();
    void bt_partner_outer_modClick();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// The maker's CRM data of the partner (Mercedes-Benz): the extra fields of kind
// "MB_CRM_CUSTOMER" of the partner's global id, in the CRM area's frame.
class TCusMbCrmPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusMbCrmPage(QWidget *parent = nullptr);
    ~TCusMbCrmPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;
    // Whether the server offers the maker's CRM and the extra fields.
    static bool Available();

    QWidget *custom_data_frame = nullptr;
};

namespace qiro::partners {
// The CRM area's frame of extra fields: made in a page (filling it), and shown for a
// record. Until that area fills them the page stays empty.
struct TCustomDataFrameHooks
{
    static std::function<QWidget *(QWidget *parent)> &Create();
    static std::function<void(QWidget *frame, const QString &kind, const QString &guid, int recordId, bool editable)> &
    Load();
};
// The club membership frame of the card's "Motorliga tagság" page, made by the CRM area.
struct TClubMembershipFrameHooks
{
    static std::function<QWidget *(QWidget *parent)> &Create();
};
// The envelopes of the partners (the invoicing area prints them); not available until
// that area is installed.
void PrintPartnerEnvelopes(QWidget *owner, const QList<int> &cusIds);
} // namespace qiro::partners
