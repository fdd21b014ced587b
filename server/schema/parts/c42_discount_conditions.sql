-- Price conditions: the groups' memo (beside the description in the name table), their
-- checklist promotion, the rights of the discount registers, and the change log of both
-- tables. Groups 1 ("CONTRACT") and 2 ("HAND") stay reserved; the promotions follow.

-- A group's code may be left empty (only a given code must be unique), so the table is
-- made again without the code's NOT NULL.
CREATE TABLE discount_head_new (
    discount_head_id    INTEGER PRIMARY KEY,
    code                VARCHAR2(40),
    deleted             VARCHAR2(1),
    valid_from          DATE,
    valid_to            DATE,
    checklist_promo_flg VARCHAR2(1),
    checklist_id        INTEGER,
    checklist_item_id   INTEGER,
    checklist_promo_pic VARCHAR2(1)
);
INSERT INTO discount_head_new (discount_head_id, code, deleted, valid_from, valid_to)
SELECT discount_head_id, code, deleted, valid_from, valid_to FROM discount_head;
DROP TABLE discount_head;
ALTER TABLE discount_head_new RENAME TO discount_head;

INSERT INTO zsm_function (function_code, description) VALUES
    ('discounts_edit', 'Engedmények szerkesztése'),
    ('discounts_read', 'Engedmények megtekintése');
INSERT INTO zsm_user_right VALUES (1, 'discounts_edit'), (1, 'discounts_read'), (2, 'discounts_read');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description) VALUES
    (10421, 100, 'uses_discount_site', 'F', NULL, 'Telephelyenként különböző engedmények'),
    (10422, 100, 'importor_own_margin', 'F', NULL, 'Importőri saját árrés');

-- The contract documents of a customer's discounts are attachments of this type.
INSERT INTO attachment_type (attachment_type_id, attachment_type_code) VALUES (10401, 'discount_contract');
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 10401, NULL, 'Engedmény megállapodás', NULL);

INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (4201, 'DISCOUNT', 'y', 'discount_id', NULL, NULL, NULL),
    (4202, 'DISCOUNT_HEAD', 'y', 'discount_head_id', NULL, 'y', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 4201, NULL, 'Engedmények', NULL),
    ('TABLES', 1, 4202, NULL, 'Engedmény csoportok', NULL);

-- The demo: a winter tyre promotion and a general group beside the spring sale and the
-- fleet discount; contract discounts of two discount customer types.
INSERT INTO discount_head (discount_head_id, code, valid_from, valid_to) VALUES
    (10001, 'TEL', '2026-10-15', '2027-02-28'),
    (10002, 'GENERAL', NULL, NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 10001, NULL, 'Téli gumiakció', 'Téli gumik és felszerelés');
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 10002, NULL, 'Általános engedmény', NULL);
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag) VALUES
    (10001, 'TORZS', 'Törzsvásárló', 100, 'R'), (10002, 'KERT', 'Kereskedő partner', 110, 'R');
INSERT INTO params_name VALUES ('CUSTYPE', 1, 10001, NULL, 'Törzsvásárló', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 10002, NULL, 'Kereskedő partner', NULL);
INSERT INTO discount (discount_id, discount_head_id, custype_id, margin_id, sell_discount, service_part_disc) VALUES
    (10001, 1, 10001, 1, 12, 10),
    (10002, 1, 10001, 2, 8, 8);
INSERT INTO discount (discount_id, discount_head_id, custype_id, sell_discount, service_part_disc, service_work_disc)
    VALUES (10003, 1, 10002, 5, 5, 10);
INSERT INTO discount (discount_id, discount_head_id, custype_id, artgroup_id, sell_discount, service_part_disc)
    VALUES (10004, 10001, 10001, 3, 15, 15);
