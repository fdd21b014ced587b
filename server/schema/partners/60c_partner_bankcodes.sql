-- Bank codes of the Czech account numbers the partner card's bank account editor offers.
CREATE TABLE IF NOT EXISTS bankcode (
    bank_id     INTEGER PRIMARY KEY,
    bank_code   VARCHAR2(4) NOT NULL,
    description VARCHAR2(100),
    deleted     VARCHAR2(1)
);
INSERT OR IGNORE INTO bankcode (bank_id, bank_code, description) VALUES
    (1, '0100', 'Komerční banka'),
    (2, '0300', 'Československá obchodní banka'),
    (3, '0800', 'Česká spořitelna'),
    (4, '2010', 'Fio banka'),
    (5, '5500', 'Raiffeisenbank');
