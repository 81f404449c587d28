-- The branches, with the last sale number that each has taken.
CREATE TABLE IF NOT EXISTS `filial` (
  `numero` VARCHAR(2) NULL,
  `nome` VARCHAR(35) NULL,
  `ultnota` VARCHAR(7) NULL,
  KEY (`numero`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 ROW_FORMAT=DYNAMIC;
