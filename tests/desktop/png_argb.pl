#!/usr/bin/perl
# Prints the pixels of an 8-bit PNG (grey, RGB, palette, grey with alpha or
# RGBA; not interlaced) as X11 icons hold them: width, height, then one
# unsigned 32-bit ARGB value per pixel, row by row, one number a line.
#
#   png_argb.pl FILE.png
use strict;
use warnings;
use Compress::Zlib;

open(my $fh, '<:raw', $ARGV[0]) or die "$ARGV[0]: $!\n";
local $/;
my $png = <$fh>;
substr($png, 0, 8) eq "\x89PNG\r\n\x1a\n" or die "$ARGV[0] is no PNG\n";
my ($breite, $hoehe, $tiefe, $art, $verflechtung);
my ($daten, @palette, @alpha) = ('');
my $pos = 8;
while ($pos < length $png) {
    my ($laenge, $typ) = unpack('N a4', substr($png, $pos, 8));
    my $inhalt = substr($png, $pos + 8, $laenge);
    $pos += 12 + $laenge;
    if ($typ eq 'IHDR') {
        ($breite, $hoehe, $tiefe, $art, undef, undef, $verflechtung) = unpack('N N C C C C C', $inhalt);
    } elsif ($typ eq 'PLTE') {
        @palette = map { [unpack('C3', substr($inhalt, 3 * $_, 3))] } 0 .. length($inhalt) / 3 - 1;
    } elsif ($typ eq 'tRNS') {
        @alpha = unpack('C*', $inhalt);
    } elsif ($typ eq 'IDAT') {
        $daten .= $inhalt;
    }
}
$tiefe == 8 && !$verflechtung or die "only 8-bit PNGs without interlacing\n";
my %kanaele = (0 => 1, 2 => 3, 3 => 1, 4 => 2, 6 => 4);
my $bpp = $kanaele{$art} // die "colour type $art\n";
my $roh = uncompress($daten) // die "the image data do not inflate\n";
my $zeile = $breite * $bpp;

print "$breite\n$hoehe\n";
my @vorige = (0) x $zeile;
for my $y (0 .. $hoehe - 1) {
    my $filter = ord substr($roh, $y * ($zeile + 1), 1);
    my @z = unpack('C*', substr($roh, $y * ($zeile + 1) + 1, $zeile));
    for my $i (0 .. $zeile - 1) {
        my $a = $i >= $bpp ? $z[$i - $bpp] : 0;
        my $b = $vorige[$i];
        my $c = $i >= $bpp ? $vorige[$i - $bpp] : 0;
        my $plus = $filter == 0 ? 0
                 : $filter == 1 ? $a
                 : $filter == 2 ? $b
                 : $filter == 3 ? int(($a + $b) / 2)
                 : do {
                       my $p = $a + $b - $c;
                       my ($pa, $pb, $pc) = (abs($p - $a), abs($p - $b), abs($p - $c));
                       $pa <= $pb && $pa <= $pc ? $a : $pb <= $pc ? $b : $c;
                   };
        $z[$i] = ($z[$i] + $plus) & 0xff;
    }
    for my $x (0 .. $breite - 1) {
        my @p = @z[$x * $bpp .. $x * $bpp + $bpp - 1];
        my ($r, $g, $bl, $al) =
              $art == 0 ? ($p[0], $p[0], $p[0], 255)
            : $art == 2 ? (@p, 255)
            : $art == 3 ? (@{$palette[$p[0]]}, $alpha[$p[0]] // 255)
            : $art == 4 ? ($p[0], $p[0], $p[0], $p[1])
            :             @p;
        print((($al << 24) | ($r << 16) | ($g << 8) | $bl), "\n");
    }
    @vorige = @z;
}
