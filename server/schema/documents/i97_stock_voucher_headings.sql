-- The translated headings of the stock voucher prints (locator, the parties, the delivery
-- note's kind) and the switch of the foreign-currency receipt print, which the demo leaves
-- off: a receipt in a foreign currency then prints in that currency alone.

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('INVOICE_HEADERS', 1, 1002364, NULL, 'Lokátor (honnan - hová)', NULL),
    ('INVOICE_HEADERS', 2, 1002364, NULL, 'Locator (from - to)', NULL),
    ('INVOICE_HEADERS', 1, 1002365, NULL, 'Lokátor (hová)', NULL),
    ('INVOICE_HEADERS', 2, 1002365, NULL, 'Locator (to)', NULL),
    ('INVOICE_HEADERS', 1, 1002366, NULL, 'Lokátor', NULL),
    ('INVOICE_HEADERS', 2, 1002366, NULL, 'Locator', NULL),
    ('INVOICE_HEADERS', 1, 1002369, NULL, 'Vevő', NULL),
    ('INVOICE_HEADERS', 2, 1002369, NULL, 'Customer', NULL),
    ('INVOICE_HEADERS', 1, 1002370, NULL, 'Szállító', NULL),
    ('INVOICE_HEADERS', 2, 1002370, NULL, 'Supplier', NULL),
    ('INVOICE_HEADERS', 1, 1000568, NULL, 'Szerviz szállítólevél', NULL),
    ('INVOICE_HEADERS', 2, 1000568, NULL, 'Service delivery note', NULL),
    ('INVOICE_HEADERS', 1, 1000023, NULL, 'Szállítólevél', NULL),
    ('INVOICE_HEADERS', 2, 1000023, NULL, 'Delivery note', NULL);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 97105, 100, 'bevetjegy_mindketto_devizaban', 'F', NULL, NULL, NULL,
       'Devizás bevételezés nyomtatása mindkét pénznemben'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'bevetjegy_mindketto_devizaban');
