-- The maker's GO order data that a Mercedes dealer keeps on a new-vehicle deal as the
-- deal's extra fields (its record key is the deal's basic data id).
INSERT INTO custom_data_table VALUES (3, 'MB_GO_ORDER_DATA', 'Daimler GO rendelés');
INSERT INTO custom_data_field VALUES (6, 3, 'GO rendelésszám', 'GO_ORDER_NUMBER', 'VARCHAR2', 20, NULL, NULL, 1, NULL, 'y', 'y', NULL, 'A gyári GO rendszer rendelésszáma');
INSERT INTO custom_data_field VALUES (7, 3, 'Gyártási hét', 'PRODUCTION_WEEK', 'NUMBER', NULL, 2, 0, 2, NULL, 'y', 'y', NULL, NULL);
INSERT INTO custom_data_field VALUES (8, 3, 'Várható kiszállítás', 'EXPECTED_DELIVERY', 'DATE', NULL, NULL, NULL, 3, NULL, 'y', 'y', NULL, NULL);
INSERT INTO custom_data_value VALUES (4, 3, 6, NULL, '16001', 'GO-2026-004417', NULL, NULL);
INSERT INTO custom_data_value VALUES (5, 3, 7, NULL, '16001', NULL, 14, NULL);
