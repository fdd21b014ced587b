-- The dead-stock exchange: the destinations its data type "HOSPICE" is sent to, and the
-- sending and receiving parameters of the parameter sets (saved criteria of window 142);
-- a demo set for the parts exchange of the dealers using this system.
CREATE TABLE changes_dest (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100) NOT NULL,
    enabled     VARCHAR2(1)
);
INSERT INTO changes_types VALUES (10820, 'HOSPICE', 'Y');
INSERT INTO changes_dest VALUES (10820, 'Alkatrész börze', 'Y'), (10821, 'Ford dealer hálózat', 'Y'),
    (10822, 'Régi börze (kikapcsolva)', NULL);
INSERT INTO changes_dest_link VALUES (10820, 10820), (10821, 10820), (10822, 10820);
CREATE TABLE stock_snapshot_criteria (
    ssc_id                  VARCHAR2(40) PRIMARY KEY,
    destination             INTEGER,
    brand_id                INTEGER,
    send_only_deadstok      INTEGER,
    sent_only_to_qiro_user  INTEGER,
    receive_only_deadstok   INTEGER,
    receive_from_qiro_user  INTEGER
);
INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, user_id)
VALUES ('6c1f0e20-0000-4000-8000-000000010820', 142, 0, NULL, 'Elfekvő készlet börze', 1);
INSERT INTO stock_snapshot_criteria VALUES ('6c1f0e20-0000-4000-8000-000000010820', 10820, 1, 1, 1, 0, 1);
-- The set a user read last: the one his next write changes.
CREATE TABLE stock_snapshot_current (
    user_id INTEGER PRIMARY KEY,
    ssc_id  VARCHAR2(40)
);
