-- The annotation rows of written sales invoices: comments (a typed value or a footer
-- text, by comment type) and the sold vehicle's options, with their type names.

CREATE TABLE invoice_comments (
    id      INTEGER PRIMARY KEY,
    inv_id  INTEGER NOT NULL,
    type    INTEGER NOT NULL,
    value   VARCHAR2(60),
    footer  VARCHAR2(1024)
);
CREATE TABLE invoice_comments_vhc_options (
    id               INTEGER PRIMARY KEY,
    inv_id           INTEGER NOT NULL,
    option_type      INTEGER,
    option_code      VARCHAR2(60),
    option_name      VARCHAR2(1024),
    option_price_ne  NUMBER(16,2),
    option_price_br  NUMBER(16,2)
);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('INVOICE_COMMENTS_TYPE', 1, 3, NULL, 'Megrendelés száma', NULL),
    ('INVOICE_COMMENTS_TYPE', 1, 28, NULL, 'Lábléc szöveg', NULL);
INSERT INTO invoice_comments VALUES (1, 1, 3, 'MR-2024/118', NULL), (2, 1, 28, NULL, 'Köszönjük a vásárlást!');
INSERT INTO invoice_comments_vhc_options VALUES (1, 1, 1, 'TWH', 'Vonóhorog', 250000, 317500);
