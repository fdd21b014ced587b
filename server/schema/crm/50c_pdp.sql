-- Customers' data-protection statements: the data controllers (the own company and
-- third parties, optionally per make) and one consent row per partner and controller.

CREATE TABLE data_controller (
    controller_id          INTEGER PRIMARY KEY,
    data_controller_guid   VARCHAR2(40),
    data_controller_id     INTEGER,
    self_flag              VARCHAR2(1),
    brand_name             VARCHAR2(60),
    template_code          VARCHAR2(60),
    default_retention_time INTEGER,
    deleted                VARCHAR2(1)
);
INSERT INTO data_controller VALUES (1, NULL, 1, 'Y', NULL, 'cus_pdp_statement_priv', 1825, NULL);
INSERT INTO data_controller VALUES (2, 'B7C1E2A4-0000-4000-8000-00000000A001', 2, NULL, 'JAGUAR', NULL, 730, NULL);

CREATE TABLE customer_gdpr_data (
    id                           INTEGER PRIMARY KEY,
    partner_id                   INTEGER NOT NULL,
    controller_id                INTEGER NOT NULL,
    pdp_statement_exists         VARCHAR2(1),
    pdp_enable_data_transmission VARCHAR2(1),
    pdp_licence_begin_date       DATE,
    pdp_licence_end_date         DATE,
    pdp_licence_revocation_date  DATE,
    pdp_marketing_postal         VARCHAR2(1),
    pdp_marketing_email          VARCHAR2(1),
    pdp_marketing_phone          VARCHAR2(1),
    pdp_marketing_fax            VARCHAR2(1),
    pdp_marketing_ziz            VARCHAR2(1),
    pdp_marketing_social         VARCHAR2(1),
    pdp_non_marketing_postal     VARCHAR2(1),
    pdp_non_marketing_email      VARCHAR2(1),
    pdp_non_marketing_phone      VARCHAR2(1),
    pdp_non_marketing_fax        VARCHAR2(1),
    pdp_non_marketing_ziz        VARCHAR2(1),
    pdp_non_marketing_social     VARCHAR2(1),
    archive_flag                 VARCHAR2(1),
    deleted_flag                 VARCHAR2(1)
);
-- Kovács János made his statement to the own company (marketing by e-mail and ZIZ).
INSERT INTO customer_gdpr_data (id, partner_id, controller_id, pdp_statement_exists, pdp_licence_begin_date,
                                pdp_licence_end_date, pdp_marketing_email, pdp_marketing_ziz, pdp_non_marketing_email)
VALUES (1, 1, 1, 'Y', '2025-03-01 00:00:00', '2030-02-28 00:00:00', 'Y', 'Y', 'Y');
INSERT INTO qiro_sequences (name, value) VALUES ('CUSTOMER_GDPR_DATA_SEQ', 100);

-- The statement checks of the documents: all off in the demo.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (5003, 100, 'customer_gdpr_multi_data_management_active', 'F', NULL, NULL, NULL, 'Több adatkezelős nyilatkozatok'),
    (5004, 100, 'customer_pdp_check_if_statement_not_exists', 'F', NULL, NULL, NULL, 'Ügyfélválasztáskor nyilatkozat ellenőrzése'),
    (5005, 100, 'cus_pdp_vouchering_enabled_only_if_statement_exists', 'F', NULL, NULL, NULL, 'Bizonylat csak nyilatkozattal'),
    (5006, 100, 'cus_pdp_warning_before_vouchering_if_statement_not_exists', 'F', NULL, NULL, NULL, 'Figyelmeztetés nyilatkozat hiányára');
