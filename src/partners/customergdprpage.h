#pragma once
// The partner card's page "Adatkezelés (GDPR)" where consents are kept per data
// controller: the partner's consent record of each controller, opened in the consent
// window for a change or a look, filtered by archived and deleted records, the
// statement cells coloured, and the statement template printed.

#include "partners/customerpages.h"

class TZRpcClientDBDataset;

class TCusGdprDataPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusGdprDataPage(QWidget *parent = nullptr);
    ~TCusGdprDataPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_customer_gdpr_data = nullptr;
    TZButton *btn_customer_gdpr_data_mod = nullptr, *btn_customer_gdpr_data_view = nullptr,
             *btn_customer_gdpr_data_print_dot = nullptr;
    // "OneDoc": the consents of the Mercedes and smart brands are kept in the maker's
    // OneDoc, opened by its deep link.
    TZButton *btn_onedoc = nullptr;
    void btn_onedocClick();
    TZCheckBox *chk_customer_gdpr_data_archive = nullptr, *chk_customer_gdpr_data_deleted = nullptr;
    TZRpcClientDBDataset *q_customer_gdpr_data() const { return m_rows.get(); }

    // The card's save before the statement (false: it failed) and whether the partner is a company.
    std::function<bool()> WriteCard;
    std::function<bool()> IsCompany;

    void ReloadCustomerGdprData(bool force);
    void SetGdprDataButtons();
    // mode 1 modify, 2 view.
    void EditStatement(int mode);
    void GenerateCustomerPdpTemplate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_loadedFor = -1;
};
