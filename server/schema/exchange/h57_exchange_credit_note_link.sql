-- The codes of the invoice items imported from outside systems: the invoice booking title
-- such an item gets and, where the title divides vehicle claims, its claim type. The
-- demo: a bonus credit note line, a warranty refund and a deleted old code.
CREATE TABLE credit_note_link (
    code          VARCHAR2(30) PRIMARY KEY,
    description   VARCHAR2(50) NOT NULL,
    book_id       INTEGER NOT NULL,
    claim_type_id INTEGER,
    deleted_ind   VARCHAR2(1) NOT NULL DEFAULT 'n'
);
-- An incoming title of the manufacturers' vehicle bonuses, which divides new-vehicle claims.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               ncarclaimdivide)
VALUES (37571, 1, 'GYBONUSZ', '202', 1, 'Gyártói járműbónusz', 'y');
INSERT INTO credit_note_link (code, description, book_id, claim_type_id, deleted_ind) VALUES
    ('BONUS-Q', 'Negyedéves bónusz jóváírás', 37571, 19101, 'n'),
    ('GAR-VISSZ', 'Garanciális visszatérítés', 1, NULL, 'n'),
    ('REGI-01', 'Régi jóváírás kód', 1, NULL, 'y');
