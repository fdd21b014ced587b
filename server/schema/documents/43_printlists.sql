-- The list sections of the voucher print layouts: a named list (its rows kept as text)
-- printed in a section of a layout.
CREATE TABLE biz_lista (
    bizf_id   INTEGER NOT NULL,
    seq_id    INTEGER NOT NULL,
    lista_nev VARCHAR2(60) NOT NULL,
    lista_bin VARCHAR2(4000),
    spr_nev   VARCHAR2(60),
    PRIMARY KEY (bizf_id, seq_id)
);
