-- CRM foundations: editable list types and their values, business lines, contact
-- sources, task categories, the task types' CRM columns, name-convention rules, and
-- the CSI and data-protection lists.

CREATE TABLE user_data_type (
    user_data_type_id INTEGER PRIMARY KEY,
    datatype          VARCHAR2(1),
    basedata          VARCHAR2(1),
    deleted           VARCHAR2(1)
);
INSERT INTO user_data_type VALUES (1, 'S', NULL, NULL);
INSERT INTO user_data_type VALUES (2, 'S', 'y', NULL);
INSERT INTO params_name VALUES ('USER_DATA_TYPE', 1, 1, NULL, 'Érdeklődés tárgya', 'Szabad szöveg');
INSERT INTO params_name VALUES ('USER_DATA_TYPE', 1, 2, NULL, 'Foglalkozás', 'Választható lista');

CREATE TABLE user_data (
    user_data_id      INTEGER PRIMARY KEY,
    user_data_type_id INTEGER NOT NULL,
    data_str          VARCHAR2(200),
    memo              VARCHAR2(2000),
    deleted           VARCHAR2(1)
);
INSERT INTO user_data VALUES (1, 2, 'Mérnök', NULL, NULL);
INSERT INTO user_data VALUES (2, 2, 'Tanár', NULL, NULL);
INSERT INTO user_data VALUES (3, 2, 'Vállalkozó', NULL, NULL);
INSERT INTO user_data VALUES (4, 2, 'Orvos', 'Régi érték', 'y');
INSERT INTO qiro_sequences (name, value) VALUES ('USER_DATA_SEQ', 100);

CREATE TABLE agazat (
    agazat_id INTEGER PRIMARY KEY,
    deleted   VARCHAR2(1)
);
INSERT INTO agazat VALUES (1, NULL);
INSERT INTO agazat VALUES (2, NULL);
INSERT INTO agazat VALUES (3, 'y');
INSERT INTO params_name VALUES ('AGAZAT', 1, 1, NULL, 'Új autó értékesítés', NULL);
INSERT INTO params_name VALUES ('AGAZAT', 1, 2, NULL, 'Szerviz', NULL);
INSERT INTO params_name VALUES ('AGAZAT', 1, 3, NULL, 'Flotta (megszűnt)', NULL);
ALTER TABLE cus_link ADD COLUMN agazat_id INTEGER;
UPDATE cus_link SET agazat_id = 1 WHERE cus_link_id IN (1, 2);
UPDATE cus_link SET agazat_id = 2 WHERE cus_link_id IN (3, 4);

CREATE TABLE action_source (
    action_source_id INTEGER PRIMARY KEY,
    deleted          VARCHAR2(1)
);
INSERT INTO action_source VALUES (1, NULL);
INSERT INTO action_source VALUES (2, NULL);
INSERT INTO action_source VALUES (3, NULL);
INSERT INTO params_name VALUES ('ACTION_SOURCE', 1, 1, NULL, 'Internet', 'Saját weboldal');
INSERT INTO params_name VALUES ('ACTION_SOURCE', 1, 2, NULL, 'Újsághirdetés', 'Megyei napilap');
INSERT INTO params_name VALUES ('ACTION_SOURCE', 1, 3, NULL, 'Ajánlás', NULL);

CREATE TABLE tasktype_type (
    tasktype_type_id INTEGER PRIMARY KEY,
    color            INTEGER
);
INSERT INTO tasktype_type VALUES (1, 16744448);
INSERT INTO tasktype_type VALUES (2, 65280);
INSERT INTO tasktype_type VALUES (3, 255);
INSERT INTO tasktype_type VALUES (4, 16776960);
INSERT INTO tasktype_type VALUES (5, 8421504);
INSERT INTO params_name VALUES ('TASKTYPE_TYPE', 1, 1, NULL, 'Értékesítés', NULL);
INSERT INTO params_name VALUES ('TASKTYPE_TYPE', 1, 2, NULL, 'Szerviz', NULL);
INSERT INTO params_name VALUES ('TASKTYPE_TYPE', 1, 3, NULL, 'Panaszkezelés', NULL);
INSERT INTO params_name VALUES ('TASKTYPE_TYPE', 1, 4, NULL, 'Marketing', NULL);
INSERT INTO params_name VALUES ('TASKTYPE_TYPE', 1, 5, NULL, 'Egyéb', NULL);

-- The task types' CRM columns: a telephone kind (null_type), colours, category.
ALTER TABLE task_type ADD COLUMN null_type VARCHAR2(1);
ALTER TABLE task_type ADD COLUMN color INTEGER;
ALTER TABLE task_type ADD COLUMN tasktype_type_id INTEGER;
ALTER TABLE task_type ADD COLUMN cat_color INTEGER;
ALTER TABLE task_type ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE task_type ADD COLUMN memo VARCHAR2(2000);
UPDATE task_type SET null_type = 'y', color = 65535, tasktype_type_id = 1 WHERE task_type_id = 1;
UPDATE task_type SET color = 16711680, tasktype_type_id = 4 WHERE task_type_id = 2;
UPDATE task_type SET color = 32768, tasktype_type_id = 1 WHERE task_type_id = 3;
INSERT INTO task_type (task_type_id, system_type, description, color, tasktype_type_id, deleted)
VALUES (4, NULL, 'Próbaút', 12632256, 1, NULL),
       (5, NULL, 'Ajánlatkérés (régi)', 8421504, 1, 'y');
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 3, NULL, 'Személyes látogatás', NULL);
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 4, NULL, 'Próbaút', NULL);
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 5, NULL, 'Ajánlatkérés (régi)', NULL);

CREATE TABLE cus_name_conv_rules (
    id                   INTEGER PRIMARY KEY,
    guid                 VARCHAR2(40),
    country_code_id      INTEGER NOT NULL,
    description          VARCHAR2(100) NOT NULL,
    cus_type             VARCHAR2(1),
    cus_gender           VARCHAR2(1),
    opt_ignore_case      VARCHAR2(1),
    opt_whole_words_only VARCHAR2(1),
    opt_starts_with      VARCHAR2(1),
    opt_ends_with        VARCHAR2(1),
    deleted              VARCHAR2(1)
);
INSERT INTO cus_name_conv_rules VALUES (1, NULL, 1, 'Kft', 'T', NULL, 'y', 'y', NULL, NULL, NULL);
INSERT INTO cus_name_conv_rules VALUES (2, NULL, 1, 'Zrt', 'T', NULL, 'y', 'y', NULL, NULL, NULL);
INSERT INTO cus_name_conv_rules VALUES (3, NULL, 1, 'Bt', 'T', NULL, 'y', 'y', NULL, NULL, NULL);
INSERT INTO cus_name_conv_rules VALUES (4, NULL, 1, 'né', 'M', 'F', 'y', NULL, NULL, 'y', NULL);
INSERT INTO cus_name_conv_rules VALUES (5, NULL, 1, 'ev.', 'E', NULL, 'y', NULL, NULL, NULL, 'y');

-- The customer satisfaction (CSI) and data-protection channel lists of the partner card.
CREATE TABLE customer_csi_category (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO customer_csi_category VALUES (1, 'Elégedett'), (2, 'Semleges'), (3, 'Elégedetlen');
CREATE TABLE customer_csi_branch (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO customer_csi_branch VALUES (1, 'Értékesítés'), (2, 'Szerviz'), (3, 'Alkatrész');
CREATE TABLE customer_gdpr_channel (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO customer_gdpr_channel VALUES (1, 'Telefon'), (2, 'E-mail'), (3, 'SMS'), (4, 'Levél');
CREATE TABLE customer_csi_data (
    id          INTEGER PRIMARY KEY,
    partner_id  INTEGER NOT NULL,
    category_id INTEGER,
    branch_id   INTEGER,
    channel_id  INTEGER,
    csi_date    DATE,
    memo        VARCHAR2(2000)
);
