-- The predicted capacity types of the customer flow: hours of a worker group, or a count
-- of appointments a day; each used by the service types it is linked to.
CREATE TABLE zcfm_pred_capacity_type (
    capacity_type_id INTEGER PRIMARY KEY,
    custype_id       INTEGER,
    day_limit        INTEGER NOT NULL DEFAULT 0,
    no_empty         VARCHAR2(1),
    deleted          VARCHAR2(1)
);
CREATE TABLE zcfm_pred_capacity_type_link (
    capacity_type_id INTEGER NOT NULL,
    service_type_id  INTEGER NOT NULL,
    PRIMARY KEY (capacity_type_id, service_type_id)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ZCFM_PRED_CAPACITY_TYPE_SEQ', 100);
INSERT INTO zcfm_pred_capacity_type (capacity_type_id, custype_id, day_limit, no_empty) VALUES
    (1, 20, 0, 'y'), (2, NULL, 8, NULL);
INSERT INTO zcfm_pred_capacity_type_link (capacity_type_id, service_type_id) VALUES (1, 1), (2, 1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ZCFM_PRED_CAPACITY_TYPE', 1, 1, 'Szerelői órák'), ('ZCFM_PRED_CAPACITY_TYPE', 1, 2, 'Gumicsere időpontok');
