#pragma once
// The partner card's data-protection page ("Adatkezelés"): whether the partner made a
// statement, the consents by purpose and channel with the summary boxes over them, the
// consent to pass the data to a processor, the permission's dates, and the statement
// form printed from an office template. The values are the card's: they are loaded and
// written with the partner.

#include <QDate>
#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class TZButton;
class TZCheckBox;
class TZDateEdit;

class TCusPdpPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCusPdpPage(QWidget *parent = nullptr);
    ~TCusPdpPage() override;

    QGroupBox *grpbPersonalDataProtection = nullptr, *grpbPersonalDataProtectionData = nullptr;
    TZCheckBox *cb_PDP_STATEMENT_EXISTS = nullptr, *cb_PDP_ENABLE_DATA_TRANSMISSION = nullptr;
    // Channels in the order post, e-mail, phone, fax, ZIZ, social network.
    std::array<TZCheckBox *, 6> cb_PDP_MARKETING{}, cb_PDP_NON_MARKETING{}, cb_PDP_CHANNNEL{};
    TZCheckBox *cb_PDP_MARKETING_GLOBAL = nullptr, *cb_PDP_NON_MARKETING_GLOBAL = nullptr;
    TZDateEdit *de_PDP_LICENCE_BEGIN_DATE = nullptr, *de_PDP_LICENCE_END_DATE = nullptr,
               *de_PDP_LICENCE_REVOCATION_DATE = nullptr;
    TZButton *btnPreContract = nullptr;

    // Set while the card fills its fields: the handlers then leave the values alone.
    bool Busy = false;
    // The card's save before the statement document (false: the write failed), the
    // partner's id and whether it is a company.
    std::function<bool()> WriteCard;
    std::function<int()> PartnerId;
    std::function<bool()> IsCompany;

    // The fourteen flags in the order of the partner search's data-protection columns
    // (statement, transmission, the six non-marketing, the six marketing channels).
    std::array<bool, 14> Flags() const;
    QDate BeginDate() const, EndDate() const, RevocationDate() const;
    // Fills the page from the partner without proposing dates.
    void SetValues(const std::array<bool, 14> &flags, const QDate &begin, const QDate &end, const QDate &revocation);
    // Whether the card is being edited; the consents follow it once a statement exists.
    void SetEditable(bool editable);

    // clicked: a click of the user, not a call after loading.
    void cb_PDP_STATEMENT_EXISTSClick(bool clicked);
    void setPersonalDataProtectionBoxStates(bool bySender);
    // A purpose summary (0 marketing, 1 non-marketing) or a channel summary (0-5).
    void cb_PDP_GLOBALClick(int purpose);
    void cb_PDP_CHANNNELClick(int channel);
    void de_PDP_LICENCE_BEGIN_DATEChange();
    void btnPreContractClick();

private:
    void summaryClick(TZCheckBox *summary, const QList<TZCheckBox *> &boxes);
    void applyEnabled();
    int endDays() const;
    bool m_editable = false;
};
