-- Vehicle analytics: schemas (a tree of headings for new or for used vehicles), their
-- elements and the items that say which plan and fact amounts belong to an element, the
-- help texts of the elements, and the runs (a head with its vehicles and the sums per
-- element). Names and memos per language are in params_name ('VHC_ANALYTICS_SCHEMAS',
-- 'VHC_ANALYTICS_SCHEMA', 'VHC_ANALYTICS_HELP_PLAN', 'VHC_ANALYTICS_HELP_FACT').
INSERT INTO zsm_function (function_code, description)
SELECT 'ncar_func_statistic_view', 'Új jármű analitika megtekintése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ncar_func_statistic_view');
INSERT INTO zsm_function (function_code, description)
SELECT 'ncar_func_statistic_edit', 'Új jármű analitika szerkesztése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ncar_func_statistic_edit');
INSERT INTO zsm_function (function_code, description)
SELECT 'ucar_func_statistic_view', 'Használt jármű analitika megtekintése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ucar_func_statistic_view');
INSERT INTO zsm_function (function_code, description)
SELECT 'ucar_func_statistic_edit', 'Használt jármű analitika szerkesztése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ucar_func_statistic_edit');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, f.function_code FROM zsm_function f
 WHERE f.function_code IN ('ncar_func_statistic_view', 'ncar_func_statistic_edit', 'ucar_func_statistic_view',
                           'ucar_func_statistic_edit')
   AND NOT EXISTS (SELECT 1 FROM zsm_user_right r WHERE r.user_id = 1 AND r.function_code = f.function_code);

CREATE TABLE vhc_analytics_schemas (
    id                      INTEGER PRIMARY KEY,
    guid                    VARCHAR2(40),
    vhc_type                INTEGER NOT NULL CHECK (vhc_type IN (1, 2)),
    version                 VARCHAR2(20),
    standard                VARCHAR2(1),
    deleted                 VARCHAR2(1),
    record_create_date      DATE,
    record_create_user_name VARCHAR2(60),
    record_create_site_code VARCHAR2(20),
    record_modify_date      DATE,
    record_modify_user_name VARCHAR2(60),
    record_modify_site_code VARCHAR2(20)
);

-- The elements (headings) of a schema; a top-level element has no parent.
CREATE TABLE vhc_analytics_schema (
    id         INTEGER PRIMARY KEY,
    code       VARCHAR2(20),
    parent_id  INTEGER,
    schemas_id INTEGER NOT NULL REFERENCES vhc_analytics_schemas (id),
    sequence   INTEGER NOT NULL DEFAULT 0,
    vhc_type   INTEGER
);
CREATE INDEX vhc_analytics_schema_schemas ON vhc_analytics_schema (schemas_id, sequence);

CREATE TABLE vhc_analytics_schema_item_cat (
    schema_item_cat_id INTEGER PRIMARY KEY
);
CREATE TABLE vhc_analytics_schema_item_type (
    schema_item_type_id INTEGER PRIMARY KEY,
    schema_item_cat_id  INTEGER NOT NULL REFERENCES vhc_analytics_schema_item_cat (schema_item_cat_id),
    plan_fact           INTEGER NOT NULL CHECK (plan_fact IN (1, 2)),
    vhc_type            INTEGER
);

CREATE TABLE vhc_analytics_schema_item (
    schema_item_id      INTEGER PRIMARY KEY,
    schema_id           INTEGER NOT NULL REFERENCES vhc_analytics_schema (id),
    schemas_id          INTEGER NOT NULL REFERENCES vhc_analytics_schemas (id),
    plan_fact           INTEGER NOT NULL CHECK (plan_fact IN (1, 2)),
    vhc_type            INTEGER,
    schema_item_cat_id  INTEGER,
    schema_item_type_id INTEGER NOT NULL,
    book_id             INTEGER,
    claim_type_id       INTEGER
);
CREATE INDEX vhc_analytics_schema_item_elem ON vhc_analytics_schema_item (schema_id);

-- Help texts of an element; the text is the memo of the row's params_name entry.
CREATE TABLE vhc_analytics_help_plan (
    id                      INTEGER PRIMARY KEY,
    schemas_id              INTEGER NOT NULL,
    vhc_analytics_schema_id INTEGER NOT NULL UNIQUE,
    schema_code             VARCHAR2(20)
);
CREATE TABLE vhc_analytics_help_fact (
    id                      INTEGER PRIMARY KEY,
    schemas_id              INTEGER NOT NULL,
    vhc_analytics_schema_id INTEGER NOT NULL UNIQUE,
    schema_code             VARCHAR2(20)
);

-- Runs: a head per run with its vehicles, and the generated sums per element.
CREATE TABLE vhc_analytics_head (
    head_id            INTEGER PRIMARY KEY,
    ncar_basic_data_id INTEGER,
    ucar_basic_data_id INTEGER,
    schemas_id         INTEGER,
    exclude_reg_tax    VARCHAR2(1),
    include_service    VARCHAR2(1),
    create_date        DATE,
    create_user_id     INTEGER
);
CREATE TABLE vhc_analytics_vehicles (
    head_id            INTEGER NOT NULL,
    ncar_basic_data_id INTEGER,
    ucar_basic_data_id INTEGER
);
CREATE TABLE vhc_analytics_sum (
    head_id   INTEGER NOT NULL,
    schema_id INTEGER NOT NULL,
    plan_ne   NUMBER NOT NULL DEFAULT 0,
    fact_ne   NUMBER NOT NULL DEFAULT 0,
    plan_br   NUMBER NOT NULL DEFAULT 0,
    fact_br   NUMBER NOT NULL DEFAULT 0,
    PRIMARY KEY (head_id, schema_id)
);
-- What the stand-in sums: the plan and fact amounts of a deal per item type (the real
-- server reads them from the deal, its invoices and its claims).
CREATE TABLE vhc_analytics_value (
    basic_data_id       INTEGER NOT NULL,
    vhc_type            INTEGER NOT NULL DEFAULT 1,
    schema_item_type_id INTEGER NOT NULL,
    value_ne            NUMBER NOT NULL DEFAULT 0,
    value_br            NUMBER NOT NULL DEFAULT 0,
    is_reg_tax          VARCHAR2(1),
    is_service          VARCHAR2(1),
    claim_type_id       INTEGER,
    book_id             INTEGER
);

-- The elements of a schema in order, with their names in the default language.
CREATE VIEW vhc_analytics_schema_view AS
SELECT s.id, s.code, s.parent_id, s.schemas_id, s.sequence, s.vhc_type,
       (SELECT p.description FROM params_name p WHERE p.table_id = 'VHC_ANALYTICS_SCHEMA' AND p.lang_id = 1
           AND p.record_id = s.id) AS description
  FROM vhc_analytics_schema s;

-- Item categories and types.
INSERT INTO vhc_analytics_schema_item_cat VALUES (1), (2), (3), (5), (6);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
 ('VHC_ANALYTICS_SCHEMA_ITEM_CAT', 1, 1, 'Eladási ár'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_CAT', 1, 2, 'Beszerzési ár'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_CAT', 1, 3, 'Regisztrációs adó'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_CAT', 1, 5, 'Bevétel / költség'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_CAT', 1, 6, 'Számla jogcím');
INSERT INTO vhc_analytics_schema_item_type VALUES
 (11, 1, 1, NULL), (12, 1, 2, NULL), (21, 2, 1, NULL), (22, 2, 2, NULL), (31, 3, 1, 1), (32, 3, 2, 1),
 (51, 5, 1, NULL), (52, 5, 2, NULL), (61, 6, 2, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 11, 'Tervezett eladási ár'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 12, 'Számlázott eladási ár'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 21, 'Tervezett beszerzési ár'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 22, 'Szállítói számla'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 31, 'Tervezett regisztrációs adó'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 32, 'Megfizetett regisztrációs adó'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 51, 'Tervezett bevétel / költség típus'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 52, 'Könyvelt bevétel / költség típus'),
 ('VHC_ANALYTICS_SCHEMA_ITEM_TYPE', 1, 61, 'Számla tétel jogcím szerint');

-- The demo: a system schema for new vehicles and a user schema for used ones.
INSERT INTO vhc_analytics_schemas (id, guid, vhc_type, version, standard, deleted, record_create_date,
                                   record_create_user_name) VALUES
 (1, '5B0C1E6A2F3D4A8B9C7D6E5F4A3B2C11', 1, '1.0', 'y', NULL, '2026-01-05', 'admin'),
 (2, '5B0C1E6A2F3D4A8B9C7D6E5F4A3B2C12', 2, '1.0', NULL, NULL, '2026-02-10', 'admin');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
 ('VHC_ANALYTICS_SCHEMAS', 1, 1, 'Új jármű fedezet', 'Az új jármű értékesítés fedezete'),
 ('VHC_ANALYTICS_SCHEMAS', 1, 2, 'Használt jármű fedezet', NULL);
INSERT INTO vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) VALUES
 (1, 'FED', NULL, 1, 1, 1), (2, 'BEV', 1, 1, 2, 1), (3, 'ELAR', 2, 1, 3, 1), (4, 'KTG', 1, 1, 4, 1),
 (5, 'BESZ', 4, 1, 5, 1), (6, 'REGA', 4, 1, 6, 1),
 (11, 'UFED', NULL, 2, 1, 2), (12, 'UELAR', 11, 2, 2, 2), (13, 'UBESZ', 11, 2, 3, 2);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
 ('VHC_ANALYTICS_SCHEMA', 1, 1, 'Fedezet'), ('VHC_ANALYTICS_SCHEMA', 1, 2, 'Bevételek'),
 ('VHC_ANALYTICS_SCHEMA', 1, 3, 'Eladási ár'), ('VHC_ANALYTICS_SCHEMA', 1, 4, 'Költségek'),
 ('VHC_ANALYTICS_SCHEMA', 1, 5, 'Beszerzési ár'), ('VHC_ANALYTICS_SCHEMA', 1, 6, 'Regisztrációs adó'),
 ('VHC_ANALYTICS_SCHEMA', 1, 11, 'Fedezet'), ('VHC_ANALYTICS_SCHEMA', 1, 12, 'Eladási ár'),
 ('VHC_ANALYTICS_SCHEMA', 1, 13, 'Beszerzési ár');
INSERT INTO vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, plan_fact, vhc_type, schema_item_cat_id,
                                       schema_item_type_id) VALUES
 (1, 3, 1, 1, 1, 1, 11), (2, 3, 1, 2, 1, 1, 12), (3, 5, 1, 1, 1, 2, 21), (4, 5, 1, 2, 1, 2, 22),
 (5, 6, 1, 1, 1, 3, 31), (6, 6, 1, 2, 1, 3, 32),
 (7, 12, 2, 1, 2, 1, 11), (8, 12, 2, 2, 2, 1, 12), (9, 13, 2, 1, 2, 2, 21), (10, 13, 2, 2, 2, 2, 22);
INSERT INTO vhc_analytics_help_plan (id, schemas_id, vhc_analytics_schema_id, schema_code) VALUES (1, 1, 3, 'ELAR');
INSERT INTO vhc_analytics_help_fact (id, schemas_id, vhc_analytics_schema_id, schema_code) VALUES (1, 1, 3, 'ELAR');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
 ('VHC_ANALYTICS_HELP_PLAN', 1, 1, 'Eladási ár', 'A vevői szerződés nettó eladási ára'),
 ('VHC_ANALYTICS_HELP_FACT', 1, 1, 'Eladási ár', 'A vevői számlák nettó összege');

-- The schemas the analytics of the deals use.
INSERT INTO system_params (param_id, ref_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) + 1 FROM system_params), 100, 'ncar_analytics_schema_id', 'N', 1, 'Új jármű analitika séma'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ncar_analytics_schema_id');
INSERT INTO system_params (param_id, ref_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) + 1 FROM system_params), 100, 'ucar_analytics_schema_id', 'N', 2,
       'Használt jármű analitika séma'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ucar_analytics_schema_id');

-- What the demo deals planned and achieved, per item type (costs negative, so that the
-- heading shows the margin).
INSERT INTO vhc_analytics_value (basic_data_id, vhc_type, schema_item_type_id, value_ne, value_br, is_reg_tax) VALUES
 (3, 1, 11, 9850000, 12509500, NULL), (3, 1, 12, 9720000, 12344400, NULL), (3, 1, 21, -8900000, -11303000, NULL),
 (3, 1, 22, -8935000, -11347450, NULL), (3, 1, 31, -310000, -310000, 'y'), (3, 1, 32, -310000, -310000, 'y'),
 (101, 1, 11, 12400000, 15748000, NULL), (101, 1, 21, -11150000, -14160500, NULL),
 (102, 1, 11, 7650000, 9715500, NULL), (102, 1, 12, 7650000, 9715500, NULL), (102, 1, 21, -6980000, -8864600, NULL),
 (102, 1, 22, -6980000, -8864600, NULL);
