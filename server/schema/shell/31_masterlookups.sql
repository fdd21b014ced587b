-- Post codes and towns, task types, customer types of users, vehicle models and fuels
-- that the global data module's master-data lookups read, with Hungarian demo rows.

CREATE TABLE county (
    county_id       INTEGER PRIMARY KEY,
    country_code_id INTEGER NOT NULL,
    description     VARCHAR2(60) NOT NULL
);
INSERT INTO county VALUES (1, 1, 'Budapest');
INSERT INTO county VALUES (2, 1, 'Győr-Moson-Sopron');
INSERT INTO county VALUES (3, 1, 'Pest');

CREATE TABLE domiciliation (
    domiciliation_id INTEGER PRIMARY KEY,
    domiciliation    VARCHAR2(60) NOT NULL,
    deleted          VARCHAR2(1)
);
INSERT INTO domiciliation VALUES (1, 'Budapest', NULL);
INSERT INTO domiciliation VALUES (2, 'Győr', NULL);
INSERT INTO domiciliation VALUES (3, 'Szentendre', NULL);
INSERT INTO domiciliation VALUES (4, 'Óbuda', 'Y');

CREATE TABLE postcode (
    postcode_id      INTEGER PRIMARY KEY,
    postcode         VARCHAR2(10) NOT NULL,
    domiciliation_id INTEGER NOT NULL,
    country_code_id  INTEGER NOT NULL,
    county_id        INTEGER,
    deleted          VARCHAR2(1)
);
INSERT INTO postcode VALUES (1, '1111', 1, 1, 1, NULL);
INSERT INTO postcode VALUES (2, '1117', 1, 1, 1, NULL);
INSERT INTO postcode VALUES (3, '9021', 2, 1, 2, NULL);
INSERT INTO postcode VALUES (4, '2000', 3, 1, 3, NULL);
INSERT INTO postcode VALUES (5, '1033', 4, 1, 1, NULL);

CREATE TABLE task_type (
    task_type_id INTEGER PRIMARY KEY,
    system_type  VARCHAR2(20),
    description  VARCHAR2(60) NOT NULL
);
INSERT INTO task_type VALUES (1, 'PHONE', 'Telefonhívás');
INSERT INTO task_type VALUES (2, 'EMAIL', 'E-mail');
INSERT INTO task_type VALUES (3, 'VISIT', 'Személyes látogatás');
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 1, NULL, 'Telefonhívás', NULL);
INSERT INTO params_name VALUES ('TASK_TYPE', 2, 1, NULL, 'Phone call', NULL);
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 2, NULL, 'E-mail', NULL);

-- Customer types carry a number code; users are linked to customers through cus_link.
ALTER TABLE custype ADD COLUMN custype_code INTEGER;
UPDATE custype SET custype_code = custype_id * 10;
INSERT INTO params_name VALUES ('CUSTYPE', 1, 3, NULL, 'Flottaügyfél', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 2, 3, NULL, 'Fleet customer', NULL);

CREATE TABLE cus_link (
    cus_link_id INTEGER PRIMARY KEY,
    cus_id      INTEGER NOT NULL,
    usr_id      INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO cus_link VALUES (11, 2, 2, NULL);
INSERT INTO cus_link VALUES (12, 5, 3, NULL);
INSERT INTO cus_link VALUES (13, 6, 3, NULL);

CREATE TABLE custype_link (
    custype_link_id INTEGER PRIMARY KEY,
    cus_link_id     INTEGER NOT NULL,
    custype_id      INTEGER NOT NULL,
    deleted         VARCHAR2(1)
);
INSERT INTO custype_link VALUES (1, 11, 3, NULL);
INSERT INTO custype_link VALUES (2, 12, 2, 'Y');

ALTER TABLE ncar_brand ADD COLUMN deleted VARCHAR2(1);
CREATE TABLE ncar_model (
    model_id INTEGER PRIMARY KEY,
    brand_id INTEGER NOT NULL,
    model    VARCHAR2(60) NOT NULL,
    deleted  VARCHAR2(1)
);
INSERT INTO ncar_model VALUES (1, 1, 'Focus', NULL);
INSERT INTO ncar_model VALUES (2, 1, 'Kuga', NULL);
INSERT INTO ncar_model VALUES (3, 2, 'Ceed', NULL);
INSERT INTO ncar_model VALUES (4, 3, 'CX-5', NULL);

CREATE TABLE fuel (
    fuel_id   INTEGER PRIMARY KEY,
    fuel_code VARCHAR2(10) NOT NULL,
    name      VARCHAR2(40) NOT NULL,
    deleted   VARCHAR2(1)
);
INSERT INTO fuel VALUES (1, 'B', 'Benzin', NULL);
INSERT INTO fuel VALUES (2, 'D', 'Dízel', NULL);
INSERT INTO fuel VALUES (3, 'E', 'Elektromos', NULL);
INSERT INTO fuel VALUES (4, 'LPG', 'Autógáz', 'Y');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (320, 100, 'ZIZ_system_enabled', 'F', NULL, NULL, NULL, 'ZIZ rendszer'),
    (321, 100, 'EMail_system_enabled', 'F', 'y', NULL, NULL, 'E-mail küldés'),
    (322, 100, 'torzsek_konyvelesbol', 'F', NULL, NULL, NULL, 'Törzsadatok a könyvelésből');
