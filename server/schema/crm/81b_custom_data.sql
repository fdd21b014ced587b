-- Extra fields of records: the tables that have them, their fields (type, size, order,
-- what may be done with a value) and one value per record and field.
CREATE TABLE custom_data_table (
    table_id    INTEGER PRIMARY KEY,
    table_code  VARCHAR2(60) NOT NULL UNIQUE COLLATE NOCASE,
    table_name  VARCHAR2(100) NOT NULL
);
CREATE TABLE custom_data_field (
    table_field_id  INTEGER PRIMARY KEY,
    table_id        INTEGER NOT NULL REFERENCES custom_data_table (table_id),
    name            VARCHAR2(100) NOT NULL,
    data_name       VARCHAR2(60) NOT NULL,
    data_type       VARCHAR2(10) NOT NULL CHECK (data_type IN ('NUMBER', 'DATE', 'VARCHAR2')),
    data_length     INTEGER,
    data_precision  INTEGER,
    data_scale      INTEGER,
    data_sequence   INTEGER,
    data_invisible  VARCHAR2(1),
    data_insertable VARCHAR2(1),
    data_updatable  VARCHAR2(1),
    data_deletable  VARCHAR2(1),
    memo            VARCHAR2(400)
);
CREATE TABLE custom_data_value (
    table_value_id INTEGER PRIMARY KEY,
    table_id       INTEGER NOT NULL,
    table_field_id INTEGER NOT NULL REFERENCES custom_data_field (table_field_id),
    record_id      INTEGER,
    record_guid    VARCHAR2(40),
    data_str       VARCHAR2(4000),
    data_num       NUMBER,
    data_dat       DATE
);
INSERT INTO custom_data_table VALUES (1, 'MB_CRM_CUSTOMER', 'Partner (CRM)');
INSERT INTO custom_data_table VALUES (2, 'MB_GO_DEAL', 'Járműtárgyalás');
INSERT INTO custom_data_field VALUES (1, 1, 'Kedvenc márka', 'FAVOURITE_BRAND', 'VARCHAR2', 30, NULL, NULL, 1, NULL, 'y', 'y', NULL, 'A partner által preferált márka');
INSERT INTO custom_data_field VALUES (2, 1, 'Flotta mérete', 'FLEET_SIZE', 'NUMBER', NULL, 5, 0, 2, NULL, 'y', 'y', NULL, 'Járművek száma');
INSERT INTO custom_data_field VALUES (3, 1, 'Utolsó kampány', 'LAST_CAMPAIGN_DATE', 'DATE', NULL, NULL, NULL, 3, NULL, 'y', NULL, NULL, 'Csak felvihető, nem módosítható');
INSERT INTO custom_data_field VALUES (4, 1, 'Belső azonosító', 'INTERNAL_ID', 'VARCHAR2', 20, NULL, NULL, 4, 'y', NULL, NULL, NULL, NULL);
INSERT INTO custom_data_field VALUES (5, 2, 'Finanszírozó bank', 'FINANCE_BANK', 'VARCHAR2', 40, NULL, NULL, 1, NULL, 'y', 'y', NULL, NULL);
INSERT INTO custom_data_value VALUES (1, 1, 1, NULL, 'A671B2FAE7B0C872D749F00EA0139050', 'Škoda', NULL, NULL);
INSERT INTO custom_data_value VALUES (2, 1, 2, NULL, 'A671B2FAE7B0C872D749F00EA0139050', NULL, 12, NULL);
INSERT INTO custom_data_value VALUES (3, 1, 3, NULL, 'A671B2FAE7B0C872D749F00EA0139050', NULL, NULL, '2026-10-15 00:00:00');
