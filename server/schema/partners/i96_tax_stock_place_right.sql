-- The partner's tax stock place ties him to the excise stock: the card sets it only with
-- its own right, which the administrator holds.
INSERT OR IGNORE INTO zsm_function (function_code, description)
VALUES ('connect_to_tax_stock', 'Partner adóraktárhoz kapcsolása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'connect_to_tax_stock');
