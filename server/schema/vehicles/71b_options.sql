-- The new-vehicle option catalogue's colours the quotation and order searches offer.
CREATE TABLE ncar_options (
    options_id   INTEGER PRIMARY KEY,
    brand_id     INTEGER,
    options_type VARCHAR2(1),
    options_code VARCHAR2(20),
    options_name VARCHAR2(100),
    deleted      VARCHAR2(1)
);
INSERT INTO ncar_options VALUES
    (1, 1, 'C', '7VTA', 'Fagyfehér', NULL),
    (2, 1, 'C', 'JAYC', 'Mélyfekete', NULL),
    (3, 1, 'C', 'HNNC', 'Magnetic szürke', 'Y'),
    (4, 1, 'C', 'HNNC', 'Magnetic szürke', NULL),
    (5, 1, 'C', 'PN4A', 'Race piros', 'y'),
    (6, 1, 'O', 'A1B2', 'Téli csomag', NULL);
