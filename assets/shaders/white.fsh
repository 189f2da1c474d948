// The picture's shape in plain white: a flash.
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).a * v_color.a);
}
