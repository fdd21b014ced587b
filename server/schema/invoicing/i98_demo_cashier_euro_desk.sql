-- Varga Éva, the demo's cashier, takes the euro payments of her site at its euro desk as
-- she takes the forint ones at the main desk.
INSERT OR IGNORE INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT u.user_id, 'PTAR_ROGZ', 3, 'y' FROM users u WHERE u.username = 'vargae';
