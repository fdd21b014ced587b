-- What the pre-posting of the deposit, bank-cost and opening invoices books to: the
-- advances received from customers (the deposit booking code ELOLEG names its title 900),
-- the bank cost charged on to the customer, and the opening balance account that an
-- opening invoice of a customer or supplier account stands against. The advances account
-- is kept from the year the books were opened on (as the opening balance account is) for
-- every year the chart keeps the customers' account.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
SELECT 34530 + (fkv_ervenyessegiev - 2020), '453', 'Vevőktől kapott előlegek', fkv_ervenyessegiev, 'N', 'N',
       'KKNKNNNN', 'N', NULL, NULL, NULL
FROM fokonyvi_karton WHERE fkv_szamlaszam = '311' AND fkv_ervenyessegiev BETWEEN 2026 AND 2069;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton WHERE fkv_szamlaszam = '453';

INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, vevo_szall,
                        status)
VALUES
    ('900', 'Vevői előleg', 'S', 1, 'B', '453', NULL, 'KKKKKNNN', 'N', 'N', 'V', 'E'),
    ('971001', 'Továbbszámlázott bankköltség', 'S', 1, 'B', '97', NULL, 'KKKKKNNN', 'N', 'N', 'V', 'E'),
    ('491001', 'Nyitó folyószámla tétel', 'S', 1, 'B', '491', NULL, 'KKKKKNNN', 'N', 'N', NULL, 'E');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, k_jogc_id, NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('900', '971001', '491001');

-- The booking code of a bank-cost invoice's line.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (15001, 1, 'BKTOVSZ', '971001', 2, 'Továbbszámlázott bankköltség');
INSERT INTO params_name (table_id, lang_id, record_id, description)
    VALUES ('INV_BOOKING_CODES', 1, 15001, 'Továbbszámlázott bankköltség');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101503, 100, 'inv_booking_code_bank_cost', 'N', NULL, 15001, NULL, 'Bankköltség számla jogcíme');

-- A deposit invoice's VAT is payable as an outgoing invoice's is: each year's formula
-- rows of the outgoing invoice take the deposit invoice type too.
INSERT INTO k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, dim12_k_jogc_id, dim33_inv_type_id,
                                  vevo_szall, tipus)
SELECT id + 1, dim32_afatip_id, dim10_k_afakod_id, dim12_k_jogc_id, 13, vevo_szall, tipus
FROM k_tax_type_dimension WHERE dim33_inv_type_id = 1;
