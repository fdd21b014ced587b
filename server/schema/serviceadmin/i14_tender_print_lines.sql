-- A repair order's tender prints its lines as the invoice does: each with its quantity,
-- unit and unit price under the job it belongs to (the tender layout "Munkalap árajánlat
-- A4", 14202), and with the job sums asked for, the job's name with its sum.
ALTER TABLE wkf_tender_item ADD COLUMN unit_id INTEGER;

UPDATE biz_mezo SET Width = 330 WHERE formm_id IN (14202004, 14202008, 14202010);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (14202041, 1420204, 'V', 'n', 'Menny.', 2, 336, 18, 60, 'Arial', 9, NULL, '1', '1', NULL),
    (14202042, 1420204, 'V', 'n', 'Egys.', 2, 400, 18, 50, 'Arial', 9, NULL, '0', '1', NULL),
    (14202043, 1420204, 'V', 'n', 'Egységár', 2, 454, 18, 140, 'Arial', 9, NULL, '1', '1', NULL),
    (14202081, 1420207, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 60, 'Arial', 9, NULL, '1', '1', NULL),
    (14202082, 1420207, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 400, 18, 50, 'Arial', 9, NULL, '0', '1', NULL),
    (14202083, 1420207, 'C', 'n', '#NE_EGYSEGAR~12~2#', 1, 454, 18, 140, 'Arial', 9, NULL, '1', '1', NULL),
    (14202101, 1420208, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 60, 'Arial', 9, NULL, '1', '1', NULL),
    (14202102, 1420208, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 400, 18, 50, 'Arial', 9, NULL, '0', '1', NULL),
    (14202103, 1420208, 'C', 'n', '#NE_EGYSEGAR~12~2#', 1, 454, 18, 140, 'Arial', 9, NULL, '1', '1', NULL),
    (14202211, 1420210, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, 'Y', '0', '1', NULL),
    (14202212, 1420210, 'C', 'n', '#JOB_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, 'Y', '1', '1', NULL);
