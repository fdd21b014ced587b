-- Two further statuses of the manufacturer's ordering system, one of them without the
-- dealer's own description yet, and the change log of the dealer's descriptions.
INSERT INTO vistastatus (vistastatus_id, vistastatus_code, vistastatus_defstr) VALUES
    (20031, '200', 'Gyártásra ütemezve'), (20032, '800', 'Kereskedőhöz megérkezett');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VISTASTATUS', 1, 20031, 'Gyártási hét kiosztva', 'A gyártási hét a visszaigazolásban');
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (20004, 'VISTASTATUS', 'y', 'vistastatus_id', NULL, 'y', NULL);
