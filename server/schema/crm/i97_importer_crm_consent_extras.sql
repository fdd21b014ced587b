-- The importer's CRM keeps, beside the dealership's own data-protection statement, where a
-- partner's consents came from and whether the partner is contacted on legitimate
-- interest. The stand-in of that CRM keeps them per partner here, with the three code
-- lists it offers for the sources.
CREATE TABLE importer_crm_consent_source (
    list_name TEXT NOT NULL,
    code TEXT NOT NULL,
    PRIMARY KEY (list_name, code)
);
INSERT INTO importer_crm_consent_source (list_name, code) VALUES
    ('SALESFORCE_CONSENT_GDPR_SOURCE', 'Dealer'), ('SALESFORCE_CONSENT_GDPR_SOURCE', 'Web'),
    ('SALESFORCE_CONSENT_GDPR_SOURCE', 'Call centre'),
    ('SALESFORCE_CNS_MARKETING_SRC', 'Dealer'), ('SALESFORCE_CNS_MARKETING_SRC', 'Event'),
    ('SALESFORCE_CNS_MARKETING_SRC', 'Web'),
    ('SALESFORCE_OPR_ZAU_REVOKE_SRC', 'Customer request'), ('SALESFORCE_OPR_ZAU_REVOKE_SRC', 'Dealer');
CREATE TABLE importer_crm_consent_extra (
    cus_id INTEGER PRIMARY KEY,
    gdpr_source TEXT,
    marketing_source TEXT,
    legitimate_interest TEXT,
    legitimate_interest_date TEXT,
    legitimate_interest_revoke_date TEXT,
    legitimate_interest_revoke_source TEXT
);
