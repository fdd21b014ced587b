-- The stand-in's electronic sales records module of Czech installations: the EET codes of
-- the cash desks, the log of the messages sent (one row per attempt), and the refusals
-- a test asks the next send to give. The module is installed by adding
-- 'cz_eet_interface' to installed_interface; the Hungarian demo has none.

CREATE TABLE eet_site_settings (
    ptar_id         INTEGER PRIMARY KEY,
    eet_site_id     VARCHAR2(20),
    eet_cashdesk_id VARCHAR2(20)
);
INSERT INTO eet_site_settings VALUES (1, '181', 'PK01'), (2, '181', NULL);

CREATE TABLE cz_eet_log (
    eet_log_id                INTEGER PRIMARY KEY,
    uuid                      VARCHAR2(40) NOT NULL,
    cash_document_guid        VARCHAR2(40) NOT NULL,
    send_date                 DATE NOT NULL,
    first_sending             VARCHAR2(1),
    verification_mode         VARCHAR2(1),
    tax_id_number             VARCHAR2(20),
    appointing_tax_id_number  VARCHAR2(20),
    eet_site_id               VARCHAR2(20),
    eet_cashdesk_id           VARCHAR2(20),
    serial_number             VARCHAR2(30),
    sale_date                 DATE,
    total_amount              NUMBER(16,2),
    total_amount_no_vat       NUMBER(16,2),
    total_tax_base_a          NUMBER(16,2),
    total_vat_a               NUMBER(16,2),
    total_tax_base_b          NUMBER(16,2),
    total_vat_b               NUMBER(16,2),
    total_tax_base_c          NUMBER(16,2),
    total_vat_c               NUMBER(16,2),
    total_amount_travel       NUMBER(16,2),
    total_amount_used_a       NUMBER(16,2),
    total_amount_used_b       NUMBER(16,2),
    total_amount_used_c       NUMBER(16,2),
    total_future_pay          NUMBER(16,2),
    total_future_paid         NUMBER(16,2),
    sale_regime               VARCHAR2(1),
    pkp                       VARCHAR2(400),
    bkp                       VARCHAR2(60),
    recive_date               DATE,
    fik                       VARCHAR2(60),
    warning_code              VARCHAR2(10),
    warning_string            VARCHAR2(400),
    error_code                VARCHAR2(10),
    error_text                VARCHAR2(400)
);

-- A refusal the next send gives (then removed): the tax authority's error and warning.
CREATE TABLE cz_eet_fault (
    error_code     VARCHAR2(10),
    error_string   VARCHAR2(400),
    warning_code   VARCHAR2(10),
    warning_string VARCHAR2(400)
);
