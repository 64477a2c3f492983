NAME          RANGEA
ROWS
 N  PROFIT
 L  C1
 L  C2
 G  C3
COLUMNS
    X         PROFIT               3   C1                   1
    X         C2                   2   C3                   1
    Y         PROFIT               2   C1                   1
    Y         C2                   1   C3                  -1
    Z         PROFIT               4   C1                   2
    Z         C2                   1
RHS
    RHS       C1                  14   C2                  12
    RHS       C3                  -2
RANGES
    RAN       C3                   5
BOUNDS
 LO BND       X                    1
 UP BND       X                    4
 UP BND       Y                    5
 FR BND       Z
ENDATA
