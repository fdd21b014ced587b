-- A workshop invoice on the invoice layout "Számla A4" (6301) heads its parts, its labour
-- and its other lines each under a caption of its own, and with the job sums asked for
-- (print_jobsum) a job's heading carries what its lines come to.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630160, 6301, 28, 'szla_tet_service_art_header', 20, 0, 16777215),
    (630161, 6301, 29, 'szla_tet_service_lab_header', 20, 0, 16777215),
    (630162, 6301, 30, 'szla_tet_service_other_header', 20, 0, 16777215),
    (630163, 6301, 31, 'szla_megr_munka_sum', 22, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301961, 630160, 'V', 'n', 'Alkatrészek', 2, 2, 18, 400, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301962, 630161, 'V', 'n', 'Munkadíjak', 2, 2, 18, 400, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301963, 630162, 'V', 'n', 'Egyéb tételek', 2, 2, 18, 400, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301964, 630163, 'C', 'n', '#MEGRENDELT_MUNKA#', 3, 2, 18, 500, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301965, 630163, 'C', 'n', '#JOB_NETTO~12#', 3, 512, 18, 80, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301966, 630163, 'C', 'n', '#JOB_BRUTTO~12#', 3, 646, 18, 88, 'Arial', 8, 'Y', '1', '1', NULL);
