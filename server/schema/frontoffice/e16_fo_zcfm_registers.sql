-- The customer flow's LED displays with their frame settings and slave display, and the
-- job categories of the queue by service type; new keys from their sequences.
ALTER TABLE zcfm_display ADD COLUMN ip_address VARCHAR2(50);
ALTER TABLE zcfm_display ADD COLUMN port VARCHAR2(50);
ALTER TABLE zcfm_display ADD COLUMN ident VARCHAR2(50);
ALTER TABLE zcfm_display ADD COLUMN global VARCHAR2(1);
ALTER TABLE zcfm_display ADD COLUMN slave_display_id INTEGER;
ALTER TABLE zcfm_display ADD COLUMN s_start_char VARCHAR2(1);
ALTER TABLE zcfm_display ADD COLUMN s_empty_char VARCHAR2(1);
ALTER TABLE zcfm_display ADD COLUMN s_id_len INTEGER;
ALTER TABLE zcfm_display ADD COLUMN s_ticket_len INTEGER;
ALTER TABLE zcfm_display ADD COLUMN s_place_len INTEGER;
ALTER TABLE zcfm_display ADD COLUMN s_ticket_len2 INTEGER;
ALTER TABLE zcfm_display ADD COLUMN s_beep VARCHAR2(1);
CREATE TABLE zcfm_queue_item_cat (
    queue_item_cat_id INTEGER PRIMARY KEY,
    service_type_id   INTEGER,
    deleted           VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ZCFM_DISPLAY_SEQ', 100), ('ZCFM_QUEUE_ITEM_CAT_SEQ', 100);
INSERT INTO zcfm_queue_item_cat (queue_item_cat_id, service_type_id) VALUES (1, 1), (2, 1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ZCFM_QUEUE_ITEM_CAT', 1, 1, 'Szerviz'), ('ZCFM_QUEUE_ITEM_CAT', 1, 2, 'Gumicsere');
